#!/usr/bin/env bash
# Builds the fuzz preset (or $SP_FUZZ_PRESET: the sanitize preset builds the fuzzer too) and
# fuzzes the scene loader for a bounded time, seeded with our own scene files:
# `bash fuzz/run.sh [seconds]` (60 by default). Fails on a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
preset="${SP_FUZZ_PRESET:-fuzz}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target fuzz_scene_loader
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
find scenes -name '*.yaml' -exec cp {} "$corpus/" \;
mkdir -p build/$preset/artifacts
./build/$preset/fuzz_scene_loader -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build/$preset/artifacts/ -print_final_stats=1 "$corpus"
