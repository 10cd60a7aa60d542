#!/bin/sh
# Builds and runs every test: once plain, once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Installs what it needs first.
set -e
cd "$(dirname "$0")"
./scripts/setup.sh
jobs="$(nproc)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESPRA_BENCH=ON -DVESPRA_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVESPRA_SANITIZE=ON -DVESPRA_WERROR=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
