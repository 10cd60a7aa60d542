#!/bin/sh
# The fuzz targets' test: makes the seeds (fuzz/make_seeds.sh) into
# DIR/seeds and runs each target's plain program (DIR/TARGET, built in every
# build that is not a libFuzzer build) over its seeds. When clang and its
# fuzzer runtime are installed, each target then also runs for a few seconds
# under libFuzzer (the build in build-fuzz/, as fuzz/run.sh makes it), from
# a scratch copy of its seeds; VESPRA_FUZZ_SECONDS sets how long (default 3,
# 0 skips it).
# usage: fuzz/check_seeds.sh DIR TARGET...
set -eu
[ $# -ge 2 ] || { sed -n '2,9p' "$0"; exit 2; }
dir=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
"$here/make_seeds.sh" "$dir/seeds" >/dev/null

for t in "$@"; do
  "$dir/$t" "$dir/seeds/$t" || { echo "FAILED: $t over its seeds" >&2; exit 1; }
done

seconds=${VESPRA_FUZZ_SECONDS:-3}
[ "$seconds" -gt 0 ] || exit 0
command -v clang++ >/dev/null 2>&1 || { echo "no clang: the libFuzzer runs are skipped"; exit 0; }
runtime=$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null || true)
[ -f "$runtime" ] || runtime=""
[ -n "$runtime" ] || { echo "no fuzzer runtime for clang: the libFuzzer runs are skipped"; exit 0; }

build="$repo/build-fuzz"
mkdir -p "$build"
(
  flock 9
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DVESPRA_FUZZ=ON -DVESPRA_TESTS=OFF -DVESPRA_BENCH=OFF >/dev/null
  else
    cmake -S "$repo" -B "$build" >/dev/null  # a target added since it was configured
  fi
  jobs=$(nproc)
  [ "$jobs" -le 4 ] || jobs=4  # a shared machine: four jobs at most
  cmake --build "$build" --target "$@" -j"$jobs" >/dev/null
) 9>"$build/.build-lock"

# All targets side by side; each from a scratch copy of its seeds, so that
# nothing is added to fuzz/corpus/.
scratch="$dir/brief"
rm -rf "$scratch"
mkdir -p "$scratch/artifacts"
pids=""
for t in "$@"; do
  mkdir -p "$scratch/$t"
  cp "$dir/seeds/$t/"* "$scratch/$t/"
  dict=""
  [ -f "$here/$t.dict" ] && dict="-dict=$here/$t.dict"
  "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$scratch/artifacts/$t-" $dict \
    "$scratch/$t" >"$scratch/$t.log" 2>&1 &
  pids="$pids $!"
done
failed=0
for p in $pids; do wait "$p" || failed=1; done
for t in "$@"; do
  grep -h "^Done" "$scratch/$t.log" | sed "s/^/$t: /" || true
done
if [ "$failed" -ne 0 ]; then
  ls "$scratch/artifacts" >&2
  for t in "$@"; do tail -n 30 "$scratch/$t.log" >&2; done
  exit 1
fi
