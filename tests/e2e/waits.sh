# Bounded waits, and the questions they ask of the real program and the display, for the
# real-window tests; and the end of a process that a test started. Sourced, not run; `ended`
# asks about the process whose id is in app_pid.

# Succeeds as soon as "$@" does, trying for one second at most.
within_a_second() {
  local deadline=$(($(date +%s%N) + 1000000000))
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}
# Succeeds as soon as "$@" does, trying for $1 seconds at most.
eventually_for() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 20))); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
# Succeeds as soon as "$@" does, trying for ten seconds at most.
eventually() { eventually_for 10 "$@"; }
not() { ! "$@"; }
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
not_shown() { ! shown "$1"; }
ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# Ends the process whose id is $1, one started by the test: asked first, killed after two
# seconds (a window that froze answers no request), and waited for.
end_process() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null
  for _ in $(seq 40); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

# Whether a window manager has taken this display.
window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# Waits ten seconds at most for the window manager just started to take the display; prints its
# log $1 and fails when it does not.
await_window_manager() {
  for _ in $(seq 100); do
    window_manager_runs && return 0
    sleep 0.1
  done
  cat "$1"
  return 1
}
