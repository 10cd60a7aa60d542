#!/bin/sh
# Builds vespra (installing what it needs) and runs it with the given arguments.
set -e
cd "$(dirname "$0")"
./scripts/setup.sh >&2
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vespra >&2
exec ./build/vespra "$@"
