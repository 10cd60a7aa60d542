#!/bin/sh
# What vespra's window costs at 3840 x 2160 while it shows its whole-window
# picture: it starts the program on a private X server (Xvfb, 3840x2160x24)
# as `--live --size 3840x2160 --report-paints`, with a settings file and its
# XDG directories in a temporary directory, waits for the first painting,
# and then measures:
#   idle       time on a processor over wall time, % of one core, over
#              SECONDS seconds, the wake-ups a second, and the paintings
#              in that time (there should be none: nothing changed)
#   memory     VmRSS and VmHWM (resident now, and at its peak)
#   resize     the window made 1920x1080 and 3840x2160 again, N times each
#              (xdotool windowsize): for each size, the median and the
#              worst time from the change of size to the new picture sent,
#              as the program reports it ("... ms after the resize")
# and the core count (nproc).
#
#   scripts/measure_window.sh [--display :N] [--resizes N] [BINARY] [SECONDS]
#
# Defaults: build/vespra, 20 seconds, 5 resizes each way. --display uses an X
# server already running (at least 3840 x 2160) instead of starting Xvfb.
# It prints the figures and judges none of them; it fails only when it
# cannot measure (no Xvfb or xdotool: exit 77, installed by scripts/setup.sh;
# a program that does not start, paints no picture or dies: exit 1). Nothing
# is written outside the temporary directory, which is removed at the end.
set -u
display=""
resizes=5
while [ $# -gt 0 ]; do
  case "$1" in
  --display) display="${2:-}"; shift 2 ;;
  --resizes) resizes="${2:-5}"; shift 2 ;;
  *) break ;;
  esac
done
bin="${1:-build/vespra}"
seconds="${2:-20}"
settle=2
patience=30   # seconds to wait for a step that takes well under one
width=3840
height=2160
small_width=1920
small_height=1080

if ! command -v xdotool >/dev/null 2>&1; then
  echo "measure_window: xdotool is not installed (scripts/setup.sh installs it); nothing measured"
  exit 77
fi
if [ -z "$display" ] && ! command -v Xvfb >/dev/null 2>&1; then
  echo "measure_window: Xvfb is not installed (scripts/setup.sh installs it); nothing measured"
  exit 77
fi
[ -x "$bin" ] || { echo "measure_window: no program at $bin"; exit 1; }
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"
. "$(dirname "$0")/measuring.sh"
start_work window
[ -z "$display" ] && start_xvfb window "${width}x${height}"

alive() {
  kill -0 "$vpid" 2>/dev/null
}
# The lines the program reported a painting with, so far.
paints() {
  grep -c '^vespra: painted ' "$work/err" 2>/dev/null || true
}
# Waits until the program has reported more than N paintings; false after
# $patience seconds or when the program ended.
await_paint_after() {
  n="$1"
  waited=0
  while [ "$(paints)" -le "$n" ]; do
    alive || return 1
    [ "$waited" -ge $((patience * 10)) ] && return 1
    sleep 0.1
    waited=$((waited + 1))
  done
}

# The user's files, all in the temporary directory: a settings file with a
# home, as a user has it, and a set-up script marking two DX (Japan and
# Sydney), so the live view has its paths, its grey-line and EME lines.
home="$work/home"
mkdir -p "$home/.config/vespra" "$home/.cache" "$home/.local/share"
printf 'home = FN31PR\nunits = km\n' >"$home/.config/vespra/settings"
printf 'L2Sjapan<Enter>qL3U33.9S<Enter>151.2E<Enter>q' >"$home/.config/vespra/setup.keys"

(cd "$home" && exec env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY="$display" HOME="$home" \
  XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share" \
  "$bin" --live --size "${width}x${height}" --report-paints >"$work/out" 2>"$work/err" </dev/null) &
vpid=$!

if ! await_paint_after 0; then
  if alive; then
    echo "measure_window: no picture was painted within $patience s: does the program show its whole-window picture?"
  else
    echo "measure_window: the program ended before it painted a picture:"
  fi
  cat "$work/err"
  exit 1
fi
first=$(grep '^vespra: painted ' "$work/err" | head -1)

win=""
waited=0
while [ -z "$win" ] && [ "$waited" -lt $((patience * 10)) ]; do
  win=$(DISPLAY="$display" xdotool search --all --pid "$vpid" --name vespra 2>/dev/null | head -1)
  [ -n "$win" ] || { sleep 0.1; waited=$((waited + 1)); }
done
if [ -z "$win" ]; then
  echo "measure_window: the program's window was not found"
  exit 1
fi

sleep "$settle"
alive || { echo "measure_window: the program died while settling:"; cat "$work/err"; exit 1; }
p0=$(paints)
t0=$(cpu_ns "$vpid")
s0=$(switches "$vpid")
w0=$(date +%s%N)
sleep "$seconds"
alive || { echo "measure_window: the program died while idle:"; cat "$work/err"; exit 1; }
t1=$(cpu_ns "$vpid")
s1=$(switches "$vpid")
w1=$(date +%s%N)
p1=$(paints)
rss=$(status_value "$vpid" VmRSS)
hwm=$(status_value "$vpid" VmHWM)

# The resizes: each waits for the program's report of the new picture.
: >"$work/resizes"
i=0
while [ "$i" -lt "$resizes" ]; do
  for size in "$small_width $small_height" "$width $height"; do
    set -- $size
    n=$(paints)
    DISPLAY="$display" xdotool windowsize --sync "$win" "$1" "$2" >/dev/null 2>&1
    if ! await_paint_after "$n"; then
      echo "measure_window: no new picture within $patience s of the resize to $1x$2"
      cat "$work/err"
      exit 1
    fi
    # Another change of size may follow before the painting: the last report counts.
    sleep 0.2
    sed -n "$((n + 1)),\$p" "$work/err" | grep "^vespra: painted $1x$2 .*after the resize" | tail -1 |
      sed "s/.*(\([0-9.]*\) ms after the resize).*/$1x$2 \1/" >>"$work/resizes"
  done
  i=$((i + 1))
done
alive || { echo "measure_window: the program died while resized"; exit 1; }
hwm_after=$(status_value "$vpid" VmHWM)
rss_after=$(status_value "$vpid" VmRSS)

echo "window ${width}x${height} on $display: $(echo "$first" | sed 's/^vespra: //')"
grep '^vespra: the picture is painted into ' "$work/err" | sed 's/^vespra: //' | sort -u
awk -v dt="$((t1 - t0))" -v ds="$((s1 - s0))" -v ns="$((w1 - w0))" -v s="$seconds" -v p="$((p1 - p0))" 'BEGIN {
  printf "idle over %d s: %.3f %% of one core, %.1f wake-ups a second, %d paintings\n", s, 100 * dt / ns, ds / (ns / 1e9), p
}'
awk -v r="$rss" -v h="$hwm" -v r2="$rss_after" -v h2="$hwm_after" 'BEGIN {
  printf "resident: VmRSS %.1f MiB, VmHWM %.1f MiB while idle; after the resizes VmRSS %.1f MiB, VmHWM %.1f MiB\n",
    r / 1024, h / 1024, r2 / 1024, h2 / 1024
}'
# The median and the worst for each size made, the whole size first.
for size in "${width}x${height}" "${small_width}x${small_height}"; do
  awk -v size="$size" '$1 == size { print $2 }' "$work/resizes" | sort -n | awk -v size="$size" '
    { v[++n] = $1 }
    END {
      if (n == 0) { printf "resize to %s: no painting reported after the resize\n", size; exit }
      median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
      printf "resize to %s: from the change of size to the new picture sent, median %.1f ms, worst %.1f ms (%d resizes)\n",
        size, median, v[n], n
    }'
done
echo "cores (nproc): $(nproc)"
kill "$vpid" 2>/dev/null
wait "$vpid" 2>/dev/null
vpid=""
exit 0
