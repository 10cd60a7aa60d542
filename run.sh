#!/bin/sh
# Builds vespra (installing what it needs) and runs it with the given
# arguments, in the caller's working directory: relative paths such as
# --screenshot map.png and the PrtSc files land where the caller stands.
# The build is quiet when it succeeds; its full log is shown when it fails.
set -e
src="$(cd "$(dirname "$0")" && pwd)"
log="$(mktemp "${TMPDIR:-/tmp}/vespra-build.XXXXXX")"
trap 'rm -f "$log"' EXIT
echo "building vespra ..." >&2
if ! { "$src/scripts/setup.sh" &&
       cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build "$src/build" -j"$(nproc)" --target vespra; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "vespra: the build failed (log above)" >&2
  exit 1
fi
rm -f "$log"
trap - EXIT
exec "$src/build/vespra" "$@"
