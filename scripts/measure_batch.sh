#!/bin/sh
# The bulk batch run from outside: 10,000 sun requests on standard input to
# `vespra --batch -`, the whole process timed, RUNS times; prints the median
# wall time. Usage: scripts/measure_batch.sh [BINARY] [RUNS]
set -eu
binary=${1:-build/vespra}
runs=${2:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk 'BEGIN { for (i = 0; i < 10000; i++)
               printf "sun %d,%d %d %d %d\n", (i * 7) % 181 - 90, (i * 13) % 361 - 180, i % 12 + 1, i % 28 + 1, i % 24 - 12 }' \
    > "$work/requests"
i=0
while [ "$i" -lt "$runs" ]; do
    start=$(date +%s%N)
    "$binary" --batch - < "$work/requests" > "$work/answers"
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 )) >> "$work/times"
    i=$((i + 1))
done
lines=$(wc -l < "$work/answers")
[ "$lines" -eq 10001 ] || { echo "measure_batch: $lines lines of answers, not 10001" >&2; exit 1; }
sort -n "$work/times" | awk -v runs="$runs" '{ t[NR] = $1 } END {
    m = t[int((NR + 1) / 2)]; printf "10,000 sun requests: median %.1f ms wall over %d runs\n", m / 1000, runs }'
