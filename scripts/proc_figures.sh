# What the measuring scripts read of a process in /proc: sourced by
# measure_idle.sh and measure_window.sh, which set `tick` (getconf CLK_TCK).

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
