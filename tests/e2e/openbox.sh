source "$(dirname "${BASH_SOURCE[0]}")/waits.sh"

# Sourced by the real-window tests. start_openbox WORK starts openbox on $DISPLAY with its own
# defaults (WORK, a home of its own, holds no settings) and returns once it has taken the
# screen, with its id in openbox_pid; it fails with openbox's output when openbox does not.
start_openbox() {
  HOME=$1 openbox >"$1/openbox.log" 2>&1 &
  openbox_pid=$!
  await_window_manager "$1/openbox.log"
}
