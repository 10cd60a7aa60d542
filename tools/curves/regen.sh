#!/bin/sh
# Regenerates data/CURV0101.DXS ... data/CURV1215.DXS from data/LATITUDE.DAT.
# The output is the same byte for byte on every run.
#   tools/curves/regen.sh                 write the 24 curve files
#   tools/curves/regen.sh --preview [DIR] the same, then check them and draw
#                                         PNG pictures in DIR (/tmp/vespra-curves)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

if [ "${1:-}" = "--preview" ]; then
  /usr/bin/python3 "$here/make_curves.py" "$repo/data" --preview "${2:-/tmp/vespra-curves}"
else
  /usr/bin/python3 "$here/make_curves.py" "$repo/data"
fi
