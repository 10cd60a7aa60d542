#!/bin/sh
# Installs vespra from a build directory into a temporary prefix and checks
# what a desktop user gets: the manual page renders, the desktop entry and the
# AppStream metainfo are valid, the icons are PNGs of their sizes, and the
# installed program runs a headless session from another directory on its
# installed data.
#   install_test.sh BUILD_DIR
# With "deb", builds the Debian package instead, checks its Depends line and
# its paths, unpacks it into a scratch root and runs the program from there
# (exit 77, skipped, when dpkg-deb is missing); lintian, where installed,
# must find no error and nothing to warn about.
#   install_test.sh BUILD_DIR deb
set -u
build="$1"
mode="${2:-}"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/vespra-install.XXXXXX")"
trap 'rm -rf "$work"' EXIT INT TERM
prefix="$work/prefix"
failures=0
# The keys that reach the Main Menu (both start-up questions, the title),
# as tests/support/run_program.hpp's AtMainMenu gives them.
main_menu='<Enter><Enter>x'
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The icons: PNG files whose header says the size of their folder.
png_size() {  # prints WIDTHxHEIGHT of a PNG, or nothing
  sig="$(od -An -tx1 -N8 "$1" | tr -d ' \n')"
  [ "$sig" = "89504e470d0a1a0a" ] || return
  w="$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')"
  h="$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')"
  echo "${w}x${h}"
}

# The AppStream metainfo under ROOT (a prefix or a package's /usr), with the
# desktop entry its launchable names.
check_metainfo() {
  tree="$1"
  [ -f "$tree/share/metainfo/io.github.vespra.metainfo.xml" ] ||
    fail "no metainfo at share/metainfo/io.github.vespra.metainfo.xml"
  if command -v appstreamcli >/dev/null; then
    out="$(appstreamcli validate-tree --no-net --pedantic "$tree" 2>&1)" || fail "appstreamcli validate-tree: $out"
  else
    fail "appstreamcli is not installed (scripts/setup.sh installs appstream)"
  fi
}

if [ "$mode" = "deb" ]; then
  if ! command -v dpkg-deb >/dev/null; then
    echo "SKIP: dpkg-deb is not installed (scripts/setup.sh installs dpkg-dev)"
    exit 77
  fi
  if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
  fi
  set -- "$work"/cpack/*.deb
  if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "FAIL: cpack made no single .deb: $*"
    exit 1
  fi
  deb="$1"
  [ "$(dpkg-deb -f "$deb" Package)" = "vespra" ] || fail "the package is not called vespra"
  [ "$(dpkg-deb -f "$deb" Section)" = "hamradio" ] || fail "the package's section is not hamradio"

  # Everything lies under /usr, and the pieces a desktop user gets are there.
  dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/contents.txt"
  outside="$(grep -v -e '^\./$' -e '^\./usr/' "$work/contents.txt")"
  [ -z "$outside" ] && ! grep -q '^\./usr/local/' "$work/contents.txt" ||
    fail "the package puts files outside /usr: $outside $(grep '^\./usr/local/' "$work/contents.txt")"
  for f in bin/vespra share/vespra/MAPVALC.641 share/vespra/RUDEZOD.NDX share/man/man1/vespra.1.gz \
    share/applications/vespra.desktop share/metainfo/io.github.vespra.metainfo.xml \
    share/icons/hicolor/16x16/apps/vespra.png share/icons/hicolor/256x256/apps/vespra.png share/pixmaps/vespra.png \
    share/doc/vespra/copyright share/doc/vespra/changelog.gz; do
    grep -qx "\./usr/$f" "$work/contents.txt" || fail "the package has no /usr/$f"
  done

  # lintian finds no error and nothing to warn about. Its notes (I:) do not
  # fail here: this build need not be the package build (no hardening flags).
  if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1
    case $? in
      0) ;;
      2) fail "lintian: $(grep '^[EW]: ' "$work/lintian.txt")" ;;
      *) fail "lintian could not check the package: $(cat "$work/lintian.txt")" ;;
    esac
  else
    echo "NOTE: lintian is not installed (scripts/setup.sh installs it): the package's lint is not checked"
  fi

  root="$work/root"
  dpkg -x "$deb" "$root" || fail "dpkg -x"
  check_metainfo "$root/usr"
  if command -v man >/dev/null; then
    MANWIDTH=80 man -l "$root/usr/share/man/man1/vespra.1.gz" 2>/dev/null | grep -q '^NAME' ||
      fail "the packaged manual page does not render"
  fi

  # Depends names SDL, which the program opens itself, tzdata, and the
  # package of every library the program is linked with.
  depends="$(dpkg-deb -f "$deb" Depends)"
  case ", $depends," in
    *", libsdl2-2.0-0 (>= "*) ;;
    *) fail "Depends does not name libsdl2-2.0-0 with a version: $depends" ;;
  esac
  # and tzdata, the time zone database that civil time is read from.
  case ", $depends," in
    *", tzdata,"* | *", tzdata "*) ;;
    *) fail "Depends does not name tzdata: $depends" ;;
  esac
  multiarch="$(gcc -print-multiarch)"
  for soname in $(readelf -d "$root/usr/bin/vespra" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    package="$(dpkg -S "*/$multiarch/$soname" 2>/dev/null | head -n 1 | sed 's/[:,].*//')"
    if [ -z "$package" ]; then
      fail "no installed package has $soname"
    else
      case ", $depends," in
        *", $package "* | *", $package,"*) ;;
        *) fail "the program needs $soname of $package, which Depends does not name: $depends" ;;
      esac
    fi
  done

  # The unpacked program, run from another directory, finds the data beside
  # it (ROOT/usr/share/vespra) and draws the software centres' screenshot.
  mkdir -p "$work/elsewhere"
  (cd "$work/elsewhere" &&
    sh "$source_dir/packaging/screenshots/take.sh" "$root/usr/bin/vespra" shot.png --transcript run.txt \
      >stdout.txt 2>stderr.txt)
  rc=$?
  [ "$rc" -eq 0 ] || fail "the unpacked program ended with $rc: $(cat "$work/elsewhere/stderr.txt")"
  grep -q "^G .* Australia" "$work/elsewhere/run.txt" 2>/dev/null || fail "the session did not mark its locations"
  tail -n 1 "$work/elsewhere/run.txt" 2>/dev/null | grep -q "^END keys$" || fail "the session did not run to the end of its keys"
  cmp -s "$work/elsewhere/shot.png" "$source_dir/packaging/screenshots/live-display.png" ||
    fail "the program no longer draws packaging/screenshots/live-display.png (packaging/screenshots/take.sh makes it)"
  # Without the unpacked colour file it ends with "file not found": the data
  # it read was the package's.
  rm -f "$root/usr/share/vespra/COLOR-16.DAT"
  (cd "$work/elsewhere" && "$root/usr/bin/vespra" --headless --keys "$main_menu" >/dev/null 2>&1)
  rc=$?
  [ "$rc" -eq 2 ] || fail "without the unpacked COLOR-16.DAT the program ended with $rc, not 2"

  [ "$failures" -eq 0 ] || exit 1
  echo "debian package ok: $(basename "$deb"), Depends: $depends"
  exit 0
fi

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
  grep -q '^Exec=vespra --live$' "$entry" || fail "the desktop entry does not start vespra's live display"
  grep -q '^Icon=vespra$' "$entry" || fail "the desktop entry names no icon vespra"
fi

# The icons.
for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/vespra.png"
  if [ ! -f "$icon" ]; then
    fail "no icon $icon"
  else
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is not a ${size}x${size} PNG"
  fi
done
[ "$(png_size "$prefix/share/pixmaps/vespra.png" 2>/dev/null)" = "256x256" ] || fail "no 256 px share/pixmaps/vespra.png"

# The AppStream metainfo, and the screenshot it shows at the size it says:
# the live view filling a 1280 x 720 window.
check_metainfo "$prefix"
[ "$(png_size "$source_dir/packaging/screenshots/live-display.png" 2>/dev/null)" = "1280x720" ] ||
  fail "packaging/screenshots/live-display.png is not a 1280x720 PNG"
grep -q 'width="1280" height="720">https://.*/live-display.png<' "$prefix/share/metainfo/io.github.vespra.metainfo.xml" ||
  fail "the metainfo does not show live-display.png at 1280x720"

# A headless session of the installed program, from another directory, with a
# relative screenshot path that must land there.
mkdir -p "$work/elsewhere"
[ -f "$prefix/share/vespra/MAPVALC.641" ] || fail "the data disk is not installed under share/vespra"
(cd "$work/elsewhere" &&
  "$prefix/bin/vespra" --headless --clock 12:00:00 --keys "${main_menu}D" --screenshot map.png \
    --transcript run.txt >stdout.txt 2>stderr.txt)
rc=$?
[ "$rc" -eq 0 ] || fail "the installed program ended with $rc: $(cat "$work/elsewhere/stderr.txt")"
[ "$(png_size "$work/elsewhere/map.png" 2>/dev/null)" = "640x350" ] || fail "no 640x350 map.png in the working directory"
grep -q "^G .* 12:00" "$work/elsewhere/run.txt" 2>/dev/null || fail "the session did not reach the display's clock"
tail -n 1 "$work/elsewhere/run.txt" 2>/dev/null | grep -q "^END keys$" || fail "the session did not run to the end of its keys"
# It reads the installed data disk, not the source tree's: without the
# installed colour file it ends with "file not found".
rm -f "$prefix/share/vespra/COLOR-16.DAT"
(cd "$work/elsewhere" && "$prefix/bin/vespra" --headless --keys "$main_menu" >/dev/null 2>&1)
rc=$?
[ "$rc" -eq 2 ] || fail "without the installed COLOR-16.DAT the program ended with $rc, not 2"

[ "$failures" -eq 0 ] || exit 1
echo "install ok"
