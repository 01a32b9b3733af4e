#!/usr/bin/env bash
# Builds the fuzz preset (or $SP_FUZZ_PRESET: the sanitize preset builds the fuzzers too) and
# fuzzes every loader in turn, each for its share of the time, seeded with the project's own
# files of that kind and with the hostile cases in fuzz/seeds/:
# `bash fuzz/run.sh [seconds] [target...]` (60 seconds for all by default). Fails on a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
preset="${SP_FUZZ_PRESET:-fuzz}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  # The scene loader reads the most and gets three shares.
  targets=(scene_loader scene_loader scene_loader clip controller timeline curve material navmesh_file
           settings_store cooked_document)
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target fuzzers
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "build/$preset/artifacts"

# Copies FILES into the corpus DIR, numbered so equal names do not overwrite each other.
seed() {
  local dir="$1"
  shift
  local i=0
  for f in "$@"; do
    cp "$f" "$dir/$i-$(basename "$f")"
    i=$((i + 1))
  done
}

share=$((seconds / ${#targets[@]}))
[ "$share" -lt 3 ] && share=3
declare -A seeded
for target in "${targets[@]}"; do
  corpus="$work/$target"
  binary="./build/$preset/fuzz_$target"
  if [ -z "${seeded[$target]:-}" ]; then
    mkdir -p "$corpus"
    case "$target" in
      scene_loader) mapfile -t files < <(find scenes -name '*.yaml') ;;
      material) mapfile -t files < <(find content/materials -name '*.yaml') ;;
      clip | controller | timeline | curve) mapfile -t files < <(find content -name "*.$target.yaml") ;;
      *) files=() ;;
    esac
    [ -d "fuzz/seeds/$target" ] && mapfile -t -O "${#files[@]}" files < <(find "fuzz/seeds/$target" -type f)
    seed "$corpus" "${files[@]}"
    # The binary formats make their own seed: a small real file.
    SP_FUZZ_WRITE_SEED="$corpus" "$binary" -runs=0 "$corpus" >/dev/null 2>&1
    seeded[$target]=1
    rm -f "build/$preset/artifacts/$target-"*
  fi
  echo "fuzz: $target for ${share}s"
  "$binary" -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build/$preset/artifacts/$target-" -print_final_stats=1 "$corpus" 2>&1 |
    grep -E "^stat::number_of_executed_units|^==|ERROR|SUMMARY|Test unit written|^#[0-9]+ +DONE" || true
  # A crash leaves an artifact; the run fails on it.
  if ls "build/$preset/artifacts/$target-"* >/dev/null 2>&1; then
    echo "fuzz: $target found an input that breaks it (build/$preset/artifacts/$target-*)"
    exit 1
  fi
done
