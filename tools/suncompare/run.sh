#!/bin/sh
# Compares SunEvent with the PyEphem ephemeris over a grid of places and days.
# Installs python3-ephem (Debian) when it is missing; builds a small driver
# around src/sun/sun_event.cpp in a temporary directory.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

if ! /usr/bin/python3 -c 'import ephem' 2>/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
  $sudo apt-get update
  $sudo apt-get install -y python3-ephem
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
${CXX:-c++} -std=c++20 -O2 -I"$repo/src" "$here/sun_event_driver.cpp" "$repo/src/sun/sun_event.cpp" \
  -o "$work/sun_event_driver"
/usr/bin/python3 "$here/compare.py" "$work/sun_event_driver"
