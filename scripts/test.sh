#!/usr/bin/env bash
# Builds and runs every test: `bash scripts/test.sh [preset]` (debug by default; the
# sanitize preset builds with address and undefined-behaviour sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
