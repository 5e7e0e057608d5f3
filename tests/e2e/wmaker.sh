source "$(dirname "${BASH_SOURCE[0]}")/waits.sh"

# Sourced by the real-window tests. start_wmaker WORK starts Window Maker on $DISPLAY, a window
# manager that sets a frame's extents on a window only once it frames the mapped window: it
# answers no _NET_REQUEST_FRAME_EXTENTS. WORK, a home of its own, holds no settings but one: no
# workspace background, which wmaker would have a helper of its own set, outside this process.
# Without its dock, clip and saved session, it runs in this process (--for-real: wmaker would
# otherwise watch over a child of its own that runs it), and its id is in wmaker_pid. Returns
# once it has taken the screen; fails with its output when it does not. stop_wmaker ends it.
start_wmaker() {
  mkdir -p "$1/GNUstep/Defaults"
  echo '{ WorkspaceBack = (none); }' >"$1/GNUstep/Defaults/WindowMaker"
  HOME=$1 WMAKER_USER_ROOT=$1/GNUstep /usr/libexec/WindowMaker/wmaker --for-real --no-dock \
    --no-clip --no-autolaunch --dont-restore --static >"$1/wmaker.log" 2>&1 &
  wmaker_pid=$!
  await_window_manager "$1/wmaker.log"
}

# stop_wmaker ends the wmaker that start_wmaker started, by its id, with SIGKILL: its handler
# of TERM, INT and HUP talks to the X server from inside the signal handler, and hangs for good
# when the signal comes in the middle of a request of its own (as when a window has just gone).
# On a display of its own it has nothing to save.
stop_wmaker() {
  [ -n "${wmaker_pid:-}" ] || return 0
  kill -KILL "$wmaker_pid" 2>/dev/null
  wait "$wmaker_pid" 2>/dev/null
  wmaker_pid=''
}
