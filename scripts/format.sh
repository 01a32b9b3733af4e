#!/usr/bin/env bash
# Formats every C++ file of the tree with the repository's .clang-format:
#   bash scripts/format.sh          rewrites the files that differ
#   bash scripts/format.sh --check  only lists them, and exits 1 if there are any
# Only files git knows are touched (build folders and anything untracked are left alone).
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: bash scripts/format.sh [--check]" >&2; exit 2 ;;
esac

if ! command -v clang-format >/dev/null 2>&1; then
  echo "format: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi

# Tracked files plus new ones not yet added, so a check before committing sees them too.
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.inl' |
                     while read -r f; do [ -f "$f" ] && echo "$f"; done)

if [ "$check" -eq 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -r -P "$(nproc)" -n 16 clang-format -i --style=file
  exit 0
fi

# One line per file that formatting would change.
differing=$(printf '%s\0' "${files[@]}" | xargs -0 -r -P "$(nproc)" -n 1 sh -c \
  'clang-format --style=file "$1" | cmp -s - "$1" || echo "$1"' sh | sort)
if [ -n "$differing" ]; then
  echo "$differing"
  echo "format: $(echo "$differing" | wc -l) file(s) differ from .clang-format; run bash scripts/format.sh" >&2
  exit 1
fi
