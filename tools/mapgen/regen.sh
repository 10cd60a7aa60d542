#!/bin/sh
# Regenerates data/MAPVALC.321, data/MAPVALC.641 and data/LATITUDE.DAT.
# The output is the same byte for byte on every run.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

. "$repo/tools/ensure_node.sh"

cd "$here"
npm ci --no-audit --no-fund
node mapgen.js "$repo/data"

if [ "${1:-}" = "--preview" ]; then
  node preview.js "$repo/data" "${2:-/tmp/vespra-map-preview}"
  node preview.js "$repo/data" "${2:-/tmp/vespra-map-preview}" --grid
fi
