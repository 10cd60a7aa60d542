#!/bin/sh
# Takes the screenshot the software centres show (live-display.png beside
# this script): the program's own --screenshot, headless, of the live display
# the desktop entry opens (--live) in a 1280 x 720 window, on 21 December at
# 20:30 GMT, with a set-up script that marks three locations by callsign.
#   take.sh VESPRA_BINARY OUTPUT.png [host options ...]
set -eu
program="$1"
output="$2"
shift 2
config="$(mktemp -d "${TMPDIR:-/tmp}/vespra-screenshot.XXXXXX")"
trap 'rm -rf "$config"' EXIT INT TERM
mkdir "$config/vespra"
printf '%s\n' 'L1SW1AW<Enter>q' 'L2SJA1XYZ<Enter>q' 'L3SVK2ABC<Enter>q' >"$config/vespra/setup.keys"
XDG_CONFIG_HOME="$config" "$program" --live --headless --date 2026-12-21 --clock 20:30:00 --size 1280x720 --screenshot "$output" "$@"
