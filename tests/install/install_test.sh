#!/bin/sh
# Installs vespra from a build directory into a temporary prefix and checks
# what a desktop user gets: the manual page renders, the desktop entry is
# valid, the icons are PNGs of their sizes, and the installed program runs a
# headless session from another directory on its installed data.
#   install_test.sh BUILD_DIR
set -u
build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/vespra-install.XXXXXX")"
trap 'rm -rf "$work"' EXIT INT TERM
prefix="$work/prefix"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

# The manual page: renders without warnings and has its sections.
page="$prefix/share/man/man1/vespra.1"
if [ ! -f "$page" ]; then
  fail "no manual page at share/man/man1/vespra.1"
elif command -v man >/dev/null; then
  MANWIDTH=80 man --warnings -l "$page" >"$work/man.txt" 2>"$work/man.err" || fail "man -l failed"
  [ -s "$work/man.err" ] && fail "man -l warns: $(cat "$work/man.err")"
  for section in NAME SYNOPSIS OPTIONS "DISPLAY DEVICES" "KEY SCRIPTS" DRIVES "EXIT STATUS" FILES EXAMPLES; do
    grep -q "^$section" "$work/man.txt" || fail "the manual page has no $section section"
  done
  grep -q "320 × 200" "$work/man.txt" || fail "the display table did not render"
else
  fail "man is not installed (scripts/setup.sh installs man-db)"
fi

# The desktop entry.
entry="$prefix/share/applications/vespra.desktop"
if [ ! -f "$entry" ]; then
  fail "no desktop entry at share/applications/vespra.desktop"
else
  if command -v desktop-file-validate >/dev/null; then
    out="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $out"
    [ -n "$out" ] && fail "desktop-file-validate has remarks: $out"
  else
    fail "desktop-file-validate is not installed (scripts/setup.sh installs desktop-file-utils)"
  fi
  grep -q '^Categories=.*HamRadio;' "$entry" || fail "the desktop entry's categories lack HamRadio"
  grep -q '^Exec=vespra$' "$entry" || fail "the desktop entry does not start vespra"
  grep -q '^Icon=vespra$' "$entry" || fail "the desktop entry names no icon vespra"
fi

# The icons: PNG files whose header says the size of their folder.
png_size() {  # prints WIDTHxHEIGHT of a PNG, or nothing
  sig="$(od -An -tx1 -N8 "$1" | tr -d ' \n')"
  [ "$sig" = "89504e470d0a1a0a" ] || return
  w="$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')"
  h="$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')"
  echo "${w}x${h}"
}
for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/vespra.png"
  if [ ! -f "$icon" ]; then
    fail "no icon $icon"
  else
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is not a ${size}x${size} PNG"
  fi
done
[ "$(png_size "$prefix/share/pixmaps/vespra.png" 2>/dev/null)" = "256x256" ] || fail "no 256 px share/pixmaps/vespra.png"

# A headless session of the installed program, from another directory, with a
# relative screenshot path that must land there.
mkdir -p "$work/elsewhere"
[ -f "$prefix/share/vespra/MAPVALC.641" ] || fail "the data disk is not installed under share/vespra"
(cd "$work/elsewhere" &&
  "$prefix/bin/vespra" --headless --clock 12:00:00 --keys '<Enter><Enter>xD' --screenshot map.png \
    --transcript run.txt >stdout.txt 2>stderr.txt)
rc=$?
[ "$rc" -eq 0 ] || fail "the installed program ended with $rc: $(cat "$work/elsewhere/stderr.txt")"
[ "$(png_size "$work/elsewhere/map.png" 2>/dev/null)" = "640x350" ] || fail "no 640x350 map.png in the working directory"
grep -q "^G .* 12:00" "$work/elsewhere/run.txt" 2>/dev/null || fail "the session did not reach the display's clock"
tail -n 1 "$work/elsewhere/run.txt" 2>/dev/null | grep -q "^END keys$" || fail "the session did not run to the end of its keys"
# It reads the installed data disk, not the source tree's: without the
# installed colour file it ends with "file not found".
rm -f "$prefix/share/vespra/COLOR-16.DAT"
(cd "$work/elsewhere" && "$prefix/bin/vespra" --headless --keys '<Enter><Enter>x' >/dev/null 2>&1)
rc=$?
[ "$rc" -eq 2 ] || fail "without the installed COLOR-16.DAT the program ended with $rc, not 2"

[ "$failures" -eq 0 ] || exit 1
echo "install ok"
