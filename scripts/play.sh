#!/usr/bin/env bash
# Builds the game and plays it: `bash scripts/play.sh [summerpark options]`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target summerpark
exec ./build/release/summerpark "$@"
