# What the measuring scripts share: sourced by measure_idle.sh and
# measure_window.sh. The scratch directory `work`, removed at the end with the
# program (`vpid`) and the X server (`xpid`) the script started; a private
# Xvfb; and what they read of a process in /proc.
tick="$(getconf CLK_TCK)"

# start_work NAME: the scratch directory, and its removal at the end.
start_work() {
  work="$(mktemp -d "${TMPDIR:-/tmp}/vespra-$1.XXXXXX")"
  xpid=""
  vpid=""
  trap cleanup EXIT
  trap 'exit 1' INT TERM HUP
}
cleanup() {
  [ -n "$vpid" ] && kill "$vpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}

# start_xvfb NAME WxH: a private X server; `display` is set to it. Xvfb picks
# a free display itself and tells its number on a pipe.
start_xvfb() {
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp -noreset 3>"$work/displayfd" >/dev/null 2>&1 &
  xpid=$!
  read -r number <"$work/displayfd" || number=""
  if [ -z "$number" ]; then
    echo "measure_$1: Xvfb did not start"
    exit 1
  fi
  display=":$number"
}

# Field N of /proc/PID/stat, counted after the command name (which may hold blanks).
stat_field() {
  sed 's/^.*) //' "/proc/$1/stat" | cut -d' ' -f"$(($2 - 2))"
}
status_value() {
  awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"
}
switches() {
  echo $(($(status_value "$1" voluntary_ctxt_switches) + $(status_value "$1" nonvoluntary_ctxt_switches)))
}
# CPU time in nanoseconds: the scheduler's own count for every thread, finer
# than the clock ticks of /proc/PID/stat, which are used when it is missing.
cpu_ns() {
  if [ -r "/proc/$1/schedstat" ]; then
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f\n", n }'
  else
    echo $((($(stat_field "$1" 14) + $(stat_field "$1" 15)) * 1000000000 / tick))
  fi
}
