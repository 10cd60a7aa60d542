#!/bin/sh
# Peak memory of a headless run given the largest key script allowed (16 MiB),
# beside the same run with a script of a few keys. Each is run five times and
# the median peak resident set size is printed, in MB (10^6 bytes).
#   bench/keyscript_memory.sh [path/to/vespra]    (default: build/vespra)
set -eu
vespra=${1:-build/vespra}
[ -x "$vespra" ] || { echo "no program at $vespra (give its path)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (GNU time)" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The keys pass the start-up questions and the title and quit at the Main
# Menu; the rest of the largest script is ordinary keys, each one byte of
# script and one key, the most keys a script of that size can hold.
head='<Enter><Enter>xZ'
printf '%s' "$head" >"$dir/small.keys"
{
    printf '%s' "$head"
    head -c $((16 * 1024 * 1024 - ${#head})) /dev/zero | tr '\0' 'a'
} >"$dir/largest.keys"

median_peak() {  # the median of five peak RSS figures, in KiB
    for i in 1 2 3 4 5; do
        /usr/bin/time -f '%M' -o "$dir/rss" "$vespra" --headless --keys-file "$1" >/dev/null
        cat "$dir/rss"
    done | sort -n | sed -n 3p
}

for script in small largest; do
    kib=$(median_peak "$dir/$script.keys")
    bytes=$(wc -c <"$dir/$script.keys")
    awk -v s="$script" -v b="$bytes" -v k="$kib" \
        'BEGIN { printf "%-8s script %9d bytes: peak RSS %6.1f MB\n", s, b, k * 1024 / 1e6 }'
done
