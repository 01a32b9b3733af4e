#!/usr/bin/env bash
# xvfb_screenshot.sh with an empty pictures folder first, so the checker finds this run's photo
# alone. Usage: photo_screenshot.sh PICTURES_DIR SUMMERPARK CHECKER OUT.png SCENE SIZE FRAMES
set -u
rm -rf "$1"
shift
exec bash "$(dirname "$0")/xvfb_screenshot.sh" "$@"
