#!/usr/bin/env bash
# Renders one scene under Xvfb with Mesa's software GL and checks the picture.
# Usage: xvfb_screenshot.sh SUMMERPARK CHECKER OUT.png SCENE WIDTHxHEIGHT FRAMES [OPTION...],
# the options passed on to summerpark (--gles).
# Exit 77 (skipped) only when no X server can be started at all.
set -u
exe="$1"; check="$2"; out="$3"; scene="$4"; size="$5"; frames="$6"
shift 6
screen=(-s "-screen 0 ${size}x24")
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is not installed (scripts/setup.sh installs xvfb), so no X server for the screenshot"
  exit 77
fi
if ! xvfb-run -a "${screen[@]}" true >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run could not start an X server on this machine"
  exit 77
fi
rm -f "$out"
# A store of its own, so the player's settings (text size, quality) never change the picture.
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1
# Under the sanitizers: the system's D-Bus and GL driver libraries keep a few allocations
# to the end (the driver is unloaded before the leak check can name it), so leak checking
# is off for this one process; memory errors and undefined behaviour are still caught, and
# the unit tests check our own code for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if ! xvfb-run -a "${screen[@]}" "$exe" --windowed --size "$size" --frames "$frames" --scene "$scene" --screenshot "$out" --data-dir "$data" "$@"; then
  echo "FAIL: summerpark did not finish its $frames frames of $scene"
  exit 1
fi
[ -f "$out" ] || { echo "FAIL: no screenshot at $out"; exit 1; }
"$check" "$out"
