# Bounded waits and the questions they ask of the real program, for the real-window tests.
# Sourced, not run; `ended` asks about the process whose id is in app_pid.

# Succeeds as soon as "$@" does, trying for one second at most.
within_a_second() {
  local deadline=$(($(date +%s%N) + 1000000000))
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}
# Succeeds as soon as "$@" does, trying for ten seconds at most.
eventually() {
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
not() { ! "$@"; }
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
not_shown() { ! shown "$1"; }
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
