#!/bin/sh
# Builds a fuzz target when needed and runs it for a while.
# usage: fuzz/run.sh TARGET SECONDS [libFuzzer options...]
#   TARGET   a fuzz/TARGET.cpp, for example star_files_fuzz
#   SECONDS  how long to run (-max_total_time)
# The build is in build-fuzz/ (clang, -DVESPRA_FUZZ=ON). The seeds come from
# fuzz/make_seeds.sh (fuzz/seeds/TARGET/, made when missing); what the fuzzer
# learns is kept in fuzz/corpus/TARGET/, and a crashing or hanging input is
# written to fuzz/artifacts/; fuzz/TARGET.dict, when there, is its
# dictionary. Installs the Debian packages clang and libclang-rt-14-dev when
# they are missing.
set -eu
[ $# -ge 2 ] || { sed -n '2,12p' "$0"; exit 2; }
target=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
build="$repo/build-fuzz"

# What the build needs, and clang with its fuzzer runtime.
"$repo/scripts/setup.sh" >&2
for p in clang libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq clang libclang-rt-14-dev
    break
  fi
done

# One build at a time, so that several targets can be started side by side.
mkdir -p "$build"
(
  flock 9
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DVESPRA_FUZZ=ON -DVESPRA_TESTS=OFF -DVESPRA_BENCH=OFF
  fi
  cmake --build "$build" --target "$target" -j"$(nproc)"
) 9>"$build/.build-lock"
[ -d "$here/seeds/$target" ] || "$here/make_seeds.sh"
mkdir -p "$here/corpus/$target" "$here/artifacts"
# A target's dictionary, when it has one, is fuzz/TARGET.dict.
dict=""
[ -f "$here/$target.dict" ] && dict="-dict=$here/$target.dict"
exec "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$here/artifacts/$target-" $dict "$@" "$here/corpus/$target" "$here/seeds/$target"
