source "$(dirname "${BASH_SOURCE[0]}")/waits.sh"

# Sourced by the real-window tests. start_openbox WORK starts openbox on $DISPLAY with its own
# defaults (WORK, a home of its own, holds no settings) and returns once it has taken the
# screen, with its id in openbox_pid; it fails with openbox's output when openbox does not.
start_openbox() {
  HOME=$1 openbox >"$1/openbox.log" 2>&1 &
  openbox_pid=$!
  await_window_manager "$1/openbox.log"
}

# The window that holds window $1 among the screen's top-level windows: with a window manager,
# the frame that it drew round it. Fails where none does within 20 levels.
toplevel_of() {
  local window=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
  for _ in $(seq 20); do
    parent=$(xwininfo -tree -id "$window" | awk '/Parent window id:/ { print $4 }')
    [ "$((parent))" -eq "$((root))" ] && { echo "$((window))"; return 0; }
    window=$parent
  done
  return 1
}
