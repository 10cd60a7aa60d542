#!/bin/sh
# Installs the Debian packages the build needs, when they are missing.
#   scripts/setup.sh         what the build and its tests need
#   scripts/setup.sh clang   also clang, its sanitizer runtimes and clang-format (test.sh)
# console-setup-linux is for tools/fonts/regen.sh and scripts/check_regen.sh
# only: the build compiles the committed fonts.
set -e
PACKAGES="build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev libhowardhinnant-date-dev tzdata console-setup-linux xvfb xauth xdotool x11-apps x11-utils desktop-file-utils man-db groff-base appstream dpkg-dev lintian hamradio-files"
[ "${1:-}" = "clang" ] && PACKAGES="$PACKAGES clang libclang-rt-14-dev clang-format"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
