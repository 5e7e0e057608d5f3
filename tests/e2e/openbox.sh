# Sourced by the real-window tests. start_openbox WORK starts openbox on $DISPLAY with its own
# defaults (WORK, a home of its own, holds no settings) and returns once it has taken the
# screen, with its id in openbox_pid; it fails with openbox's output when openbox does not.
start_openbox() {
  HOME=$1 openbox >"$1/openbox.log" 2>&1 &
  openbox_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  cat "$1/openbox.log"
  return 1
}
