#!/bin/sh
# Takes the screenshot the software centres show (live-display.png beside
# this script): the program's own --screenshot of its live display, headless,
# with the curve of 21 December placed at 20:30 GMT and three locations marked.
#   take.sh VESPRA_BINARY OUTPUT.png [host options ...]
set -eu
program="$1"
output="$2"
shift 2
exec "$program" --headless --clock 20:30:00 \
  --keys '<Enter><Enter>xC12<Enter>21<Enter><Esc>PP20<Enter>30<Enter>' \
  --keys '<Esc>L1SW5<Enter><Esc>L2SJA<Enter><Esc>L3SVK<Enter>' \
  --screenshot "$output" "$@"
