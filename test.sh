#!/bin/sh
# Builds and runs every test: once plain, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, and once more under both with clang; then checks
# that the bundled data files are what their generators make. Installs what
# it needs first, and checks the format of every C++ source before building.
set -e
cd "$(dirname "$0")"
./scripts/setup.sh clang
./scripts/check_format.sh
jobs="$(nproc)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESPRA_BENCH=ON -DVESPRA_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVESPRA_SANITIZE=ON -DVESPRA_WERROR=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
# clang warns about other things than gcc, and its sanitizers are its own.
# Skipped there: the window's idle figures (a measurement, meaningless under
# the sanitizers, and the slowest test) and the install test (it checks where
# files land, the same whichever compiler built them); the brief libFuzzer
# runs are the ones the builds above already made.
cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DVESPRA_SANITIZE=ON \
  -DVESPRA_BENCH=ON -DVESPRA_WERROR=ON
cmake --build build-clang -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 VESPRA_FUZZ_SECONDS=0 \
  ctest --test-dir build-clang --output-on-failure -j"$jobs" -E '^(window_idle_figures|install_puts_program_manual_entry_and_icons_in_place)$'
./scripts/check_regen.sh
