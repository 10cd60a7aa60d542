#!/bin/sh
# The bulk batch run from outside, beside a plain C program doing the same
# work (bench/sun_floor.c: read, parse, the almanac arithmetic, printf):
#  - 100,000 sun requests piped into `vespra --batch -` and into the floor,
#    each RUNS times in turn; the median wall time of each and their ratio;
#  - the peak resident memory of 1,000,000 sun requests (/usr/bin/time -v);
#  - `| head -1` on the 100,000 requests: the median wall time until the
#    run has ended after its reader went away.
# Usage: scripts/measure_batch.sh [BINARY] [RUNS]
set -eu
binary=${1:-build/vespra}
runs=${2:-9}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/sun_floor" "$here/../bench/sun_floor.c" -lm
requests() {
    awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++)
        printf "sun %d,%d %d %d %d\n", (i * 7) % 181 - 90, (i * 13) % 361 - 180, i % 12 + 1, i % 28 + 1, i % 24 - 12 }'
}
requests 100000 > "$work/requests"
now() { date +%s%N; }
median() { sort -n "$1" | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
i=0
while [ "$i" -lt "$runs" ]; do
    start=$(now); "$binary" --batch - < "$work/requests" > "$work/answers"; end=$(now)
    echo $(( (end - start) / 1000 )) >> "$work/vespra"
    start=$(now); "$work/sun_floor" < "$work/requests" > "$work/floor"; end=$(now)
    echo $(( (end - start) / 1000 )) >> "$work/c"
    start=$(now); "$binary" --batch - < "$work/requests" | head -1 > /dev/null; end=$(now)
    echo $(( (end - start) / 1000 )) >> "$work/pipe"
    i=$((i + 1))
done
cmp -s "$work/answers" "$work/floor" || { echo "measure_batch: the floor's answers differ from vespra's" >&2; exit 1; }
v=$(median "$work/vespra"); c=$(median "$work/c"); p=$(median "$work/pipe")
echo "100,000 sun requests, median of $runs runs on $(nproc) cores:"
awk -v v="$v" -v c="$c" 'BEGIN { printf "  vespra --batch -  %8.1f ms wall\n  C floor           %8.1f ms wall\n  ratio             %8.2f\n", v / 1000, c / 1000, v / c }'
awk -v p="$p" 'BEGIN { printf "  | head -1         %8.1f ms wall until the run ended\n", p / 1000 }'
requests 1000000 > "$work/million"
/usr/bin/time -v "$binary" --batch - < "$work/million" 2> "$work/time" > /dev/null
awk -F': ' '/Maximum resident set size/ { printf "1,000,000 sun requests: peak resident memory %.1f MiB\n", $2 / 1024 }' "$work/time"
