#!/usr/bin/env bash
# Both windows of the real program at their designed places and outer sizes where nothing
# answers _NET_REQUEST_FRAME_EXTENTS before a window is shown:
#   none    no window manager at all: nothing frames a window, its outer size is its client's,
#           and each window must come up with its client at the designed place and size;
#   wmaker  Window Maker, which sets a frame's extents only once it frames the mapped window:
#           the program must then size and place the window once, so that frame and client
#           together have the designed size and the frame stands at the designed place.
# Each within a pixel, waited for until the window manager and the program are done (10 s at
# most), then "Help me!" and the same for the help window. A failure says what was measured
# and keeps the program's output and a screenshot in the work folder.
#
# usage: on-xvfb.sh no-frame-request.sh none|wmaker QUORVANE
set -euo pipefail

manager=$1 app=$2

for tool in xprop xwininfo xdotool import; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test installs it)"; exit 1; }
done

work=$(mktemp -d)
wmaker_pid='' app_pid='' keep=''
stop() {
  # Only the processes started here, by their ids; each stopped whatever the other did.
  set +e
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
  fi
  [ -n "$wmaker_pid" ] && stop_wmaker
  [ -n "$keep" ] || rm -rf "$work"
}
trap stop EXIT

fail() {
  echo "FAIL ($manager): $*"
  timeout 10 import -window root "$work/failure-screen.png" 2>/dev/null
  echo "--- quorvane's output:"; cat "$work/app.log" 2>/dev/null || true
  keep=1
  echo "--- kept for a look: $work (failure-screen.png)"
  exit 1
}

[ -n "${DISPLAY:-}" ] || fail "no display (run this through on-xvfb.sh)"
source "$(dirname "${BASH_SOURCE[0]}")/waits.sh"

case $manager in
  none)
    window_manager_runs && fail "a window manager runs on this display"
    ;;
  wmaker)
    [ -x /usr/libexec/WindowMaker/wmaker ] || fail "wmaker is not installed (scripts/test installs it)"
    source "$(dirname "${BASH_SOURCE[0]}")/wmaker.sh"
    start_wmaker "$work" || fail "wmaker did not start"
    # Where it answered, this would test the other way of sizing a window.
    supported=$(xprop -root _NET_SUPPORTED)
    grep -q '_NET_REQUEST_FRAME_EXTENTS' <<<"$supported" &&
      fail "wmaker answers _NET_REQUEST_FRAME_EXTENTS now: this test needs a window manager that does not"
    grep -q '_NET_FRAME_EXTENTS' <<<"$supported" || fail "wmaker sets no _NET_FRAME_EXTENTS"
    ;;
  *)
    echo "usage: no-frame-request.sh none|wmaker QUORVANE" >&2
    exit 2
    ;;
esac
source "$(dirname "${BASH_SOURCE[0]}")/outer-rect.sh"

# The window's outer rectangle and where its client stands, as outer-rect.sh prints them:
# without a window manager, the client's own rectangle.
measure() {
  if [ "$manager" = none ]; then
    local x y w h
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ { print "x=" $4 }
      /Absolute upper-left Y:/ { print "y=" $4 } /Width:/ { print "w=" $2 } /Height:/ { print "h=" $2 }')"
    echo "$x $y $w $h $x $y"
  else
    outer_rect "$1" 2>/dev/null
  fi
}

# The figures of "LEFT TOP WIDTH HEIGHT" that expect_at checks: all four, place and size.
checked="0 1 2 3"

# expect_at NAME WINDOW "LEFT TOP WIDTH HEIGHT": waits until the window's outer rectangle is
# this one in the figures checked, each within a pixel; where its client stands then is in
# client_x, client_y.
expect_at() {
  local name=$1 window=$2 got=() i near
  read -ra want <<<"$3"
  for _ in $(seq 200); do
    read -ra got <<<"$(measure "$window")" || true
    if [ ${#got[@]} -eq 6 ]; then
      near=1
      for i in $checked; do
        local d=$((got[i] - want[i]))
        [ "${d#-}" -le 1 ] || near=''
      done
      if [ -n "$near" ]; then
        echo "$name: at ${got[0]}, ${got[1]}, outer size ${got[2]} x ${got[3]}; designed ${want[0]}, ${want[1]}, ${want[2]} x ${want[3]}"
        client_x=${got[4]} client_y=${got[5]}
        return 0
      fi
    fi
    sleep 0.05
  done
  fail "$name: at ${got[0]:-?}, ${got[1]:-?}, outer size ${got[2]:-?} x ${got[3]:-?}; designed ${want[0]}, ${want[1]}, ${want[2]} x ${want[3]}"
}

window_named() {
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}

"$app" >"$work/app.log" 2>&1 </dev/null &
app_pid=$!
main=$(window_named Quorvane) || true
[ -n "$main" ] || fail "the main window did not appear"
# The designed main window: 95, 4, 647 x 739; "Help me!" at 416, 672, 75 x 25 in its client.
expect_at "main window" "$main" "95 4 647 739"

xdotool mousemove $((client_x + 416 + 37)) $((client_y + 672 + 12)) click 1
help=$(window_named "Help on Quorvane") || true
[ -n "$help" ] || fail "the help window did not appear after a click on \"Help me!\""
# The designed help window: 257, 48, 434 x 641.
expect_at "help window" "$help" "257 48 434 641"

kill -0 "$app_pid" 2>/dev/null || fail "quorvane ended"
echo "PASS ($manager): both windows have their designed outer sizes and places"
