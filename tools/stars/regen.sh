#!/bin/sh
# Regenerates data/RUDEZOD.DAT, data/RUDEZOD.NDX, tests/stars/star_keys.tsv and
# tests/stars/added_star_keys.tsv
# from cty.csv of Debian's hamradio-files and the call areas' populated places
# of the npm packages pinned by places/package-lock.json, then checks them.
# The output is the same byte for byte on every run.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
cty=/usr/share/hamradio-files/cty.csv

if [ ! -f "$cty" ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
  $sudo apt-get update
  $sudo apt-get install -y hamradio-files
fi
if ! command -v npm >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then sudo=; else sudo=sudo; fi
  $sudo apt-get update
  $sudo apt-get install -y nodejs npm
fi
(cd "$here/places" && npm ci --no-audit --no-fund)
echo "source: hamradio-files $(dpkg-query -W -f='${Version}' hamradio-files 2>/dev/null || echo '?')"

py=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1
$py -m unittest discover -s "$here" -p 'test_*.py'
$py "$here/make_stars.py" "$cty" "$here/places/node_modules" "$repo/data" "$repo/tests/stars/star_keys.tsv" "$repo/tests/stars/added_star_keys.tsv"
$py "$here/check.py" "$repo/data" "$repo/tests/stars/star_keys.tsv" "$repo/tests/stars/added_star_keys.tsv"
