#!/bin/sh
# Peak memory of a headless run given the largest key script allowed (16 MiB),
# beside the same run with a script of a few keys, and of a live start whose
# set-up script is that large. Each is run five times and the median peak
# resident set size is printed, in MB (10^6 bytes).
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

# The set-up script of a live start: its two disk answers, then Z quits at
# the Main Menu, and the ordinary keys after it are never typed.
mkdir -p "$dir/config/vespra"
{
    printf '%s' '<Enter><Enter>Z'
    head -c $((16 * 1024 * 1024 - 15)) /dev/zero | tr '\0' 'a'
} >"$dir/config/vespra/setup.keys"

median_peak() {  # the median of five peak RSS figures, in KiB, of a run with these options
    for i in 1 2 3 4 5; do
        /usr/bin/time -f '%M' -o "$dir/rss" "$vespra" --headless "$@" >/dev/null
        cat "$dir/rss"
    done | sort -n | sed -n 3p
}

report() {  # name, bytes of script, peak in KiB
    awk -v s="$1" -v b="$2" -v k="$3" 'BEGIN { printf "%-8s script %9d bytes: peak RSS %6.1f MB\n", s, b, k * 1024 / 1e6 }'
}

for script in small largest; do
    report "$script" "$(wc -c <"$dir/$script.keys")" "$(median_peak --keys-file "$dir/$script.keys")"
done
report set-up "$(wc -c <"$dir/config/vespra/setup.keys")" \
    "$(XDG_CONFIG_HOME="$dir/config" median_peak --live --date 2026-03-10 --clock 12:00:00)"
