#!/bin/sh
# Regenerates src/platform/console_fonts.cpp, the glyphs the program draws
# with, from the console fonts Lat15-VGA8 (the 320 layout), Lat15-VGA14 (the
# 640 layout) and Lat15-VGA16 (the text screen in the window) of Debian's
# console-setup-linux, in /usr/share/consolefonts (or VESPRA_FONT_DIR).
# The build only compiles the committed file, so the screens never depend on
# the fonts of the machine that builds. The output is the same byte for byte
# on every run.
#   tools/fonts/regen.sh
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
fonts=${VESPRA_FONT_DIR:-/usr/share/consolefonts}
for size in 8 14 16; do
  [ -f "$fonts/Lat15-VGA$size.psf.gz" ] || {
    echo "regen.sh: no $fonts/Lat15-VGA$size.psf.gz (apt-get install console-setup-linux)" >&2
    exit 1
  }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vespra-fonts.XXXXXX")
trap 'rm -rf "$work"' EXIT
${CXX:-c++} -std=c++20 -O2 -Wall -Wextra -Werror -o "$work/psf2cpp" "$here/psf2cpp.cpp" -lz
"$work/psf2cpp" "$repo/src/platform/console_fonts.cpp" Font8="$fonts/Lat15-VGA8.psf.gz" \
  Font14="$fonts/Lat15-VGA14.psf.gz" Font16="$fonts/Lat15-VGA16.psf.gz"
