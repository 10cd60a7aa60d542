#!/bin/sh
# What vespra costs while it waits in a window: for each situation (the
# start-up question for the data disk on the text screen, the Main Menu, the
# display with its clock, an entry field waiting for typing, the live
# dashboard) it starts the program on a private X server (Xvfb), lets it settle, and
# reads from /proc over SECONDS seconds:
#   cpu %      time on a processor over wall time, of one core
#   wakeups/s  voluntary + involuntary context switches a second
#   rss MiB    resident memory at the end (VmRSS)
#   threads    at the end
#
#   scripts/measure_idle.sh [BINARY] [SECONDS]
#
# Defaults: build/vespra, 20 seconds. It prints the figures and judges none
# of them; it fails only when it cannot measure (no Xvfb: exit 77, a program
# that does not start or dies while waiting: exit 1). Nothing is written
# outside a temporary directory, which is removed at the end; the program
# runs with HOME pointing there, so anything it wrote would be seen.
set -u
bin="${1:-build/vespra}"
seconds="${2:-20}"
settle=2

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "measure_idle: Xvfb is not installed; nothing measured"
  exit 77
fi
[ -x "$bin" ] || { echo "measure_idle: no program at $bin"; exit 1; }
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"
. "$(dirname "$0")/measuring.sh"
start_work idle
start_xvfb idle 1024x768


failed=0
printf '%-36s %8s %10s %8s %8s\n' "situation ($seconds s)" "cpu %" "wakeups/s" "rss MiB" "threads"
# measure NAME TAG [OPTION...]: the program started with those options.
measure() {
  name="$1"
  tag="$2"
  shift 2
  home="$work/home-$tag"
  mkdir -p "$home"
  (cd "$home" && exec env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY="$display" HOME="$home" \
    XDG_CACHE_HOME="$home/.cache" "$bin" "$@" >"$work/$tag.out" 2>"$work/$tag.err" </dev/null) &
  vpid=$!
  sleep "$settle"
  if ! kill -0 "$vpid" 2>/dev/null; then
    echo "measure_idle: $name: the program ended before it could be measured:"
    cat "$work/$tag.err"
    vpid=""
    failed=1
    return
  fi
  t0=$(cpu_ns "$vpid")
  s0=$(switches "$vpid")
  w0=$(date +%s%N)
  sleep "$seconds"
  if ! kill -0 "$vpid" 2>/dev/null; then
    echo "measure_idle: $name: the program died while waiting"
    vpid=""
    failed=1
    return
  fi
  t1=$(cpu_ns "$vpid")
  s1=$(switches "$vpid")
  w1=$(date +%s%N)
  rss=$(status_value "$vpid" VmRSS)
  threads=$(status_value "$vpid" Threads)
  kill "$vpid" 2>/dev/null
  wait "$vpid" 2>/dev/null
  vpid=""
  awk -v name="$name" -v dt="$((t1 - t0))" -v ds="$((s1 - s0))" -v ns="$((w1 - w0))" \
      -v rss="$rss" -v th="$threads" 'BEGIN {
    wall = ns / 1e9
    printf "%-36s %8.2f %10.1f %8.1f %8d\n", name, 100 * dt / ns, ds / wall, rss / 1024, th
  }'
  written=$(find "$home" -mindepth 1 | head -5)
  if [ -n "$written" ]; then
    echo "measure_idle: $name: the program wrote files it was not asked for:"
    echo "$written"
    failed=1
  fi
}

# The text screen's question comes with no option at all, as a desktop starts it.
measure "text screen (data disk question)" text
measure "Main Menu" menu --clock 12:00:00 --keys "<Enter><Enter>x"
measure "live display, clock running" display --clock 12:00:00 --keys "<Enter><Enter>xD"
measure "entry field (Load CURVE, Month:)" field --clock 12:00:00 --keys "<Enter><Enter>xC"
# The live dashboard: home and two DX marked, their paths and strip drawn,
# and the whole window showing the sky of the minute (the settings' default).
measure "live dashboard, two DX" dashboard --live --clock 12:00:00 \
  --keys "qL1U40.7N<Enter>74W<Enter>qL2U51.5N<Enter>0.1W<Enter>qL3U35.7N<Enter>139.7E<Enter>"
exit "$failed"
