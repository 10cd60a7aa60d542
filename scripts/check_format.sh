#!/bin/sh
# Fails when a C++ source of the tree is not formatted as .clang-format says,
# naming the places (clang-format --dry-run -Werror). Run from anywhere.
set -e
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null 2>&1 || { echo "check_format: clang-format is not installed (scripts/setup.sh clang)"; exit 1; }
git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run -Werror
echo "every C++ source is formatted"
