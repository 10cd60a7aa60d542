#!/bin/sh
# Regenerates data/MAPVALC.321, data/MAPVALC.641, data/LATITUDE.DAT and
# data/WORLD.VEC.
# The output is the same byte for byte on every run.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

. "$repo/tools/ensure_node.sh"

cd "$here"
npm ci --no-audit --no-fund
node mapgen.js "$repo/data"
node atlas.js "$repo/data"

if [ "${1:-}" = "--preview" ]; then
  node preview.js "$repo/data" "${2:-/tmp/vespra-map-preview}"
  node preview.js "$repo/data" "${2:-/tmp/vespra-map-preview}" --grid
fi
