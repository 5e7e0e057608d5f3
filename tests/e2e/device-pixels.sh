#!/usr/bin/env bash
# Both windows at two device pixels to the logical one, framed by a window manager that counts
# its frame in device pixels (openbox: 1, 1, 20 and 5): each window's frame plus client is twice
# its designed outer size, within one pixel, at twice its designed place. Run on a display of
# its own: device-pixels.sh QUORVANE
set -euo pipefail
app=$1
work=$(mktemp -d)
openbox_pid='' app_pid=''
stop() {
  set +e
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/openbox.sh"
source "$(dirname "${BASH_SOURCE[0]}")/outer-rect.sh"
start_openbox "$work" || fail "openbox did not start"

QT_SCALE_FACTOR=2 "$app" >"$work/app.log" 2>&1 &
app_pid=$!

# expect NAME "LEFT TOP WIDTH HEIGHT" MEASURED: each figure within one pixel.
expect() {
  local name=$1 i=0
  read -ra want <<<"$2"
  read -ra got <<<"$3"
  for i in 0 1 2 3; do
    local d=$((got[i] - want[i]))
    [ "${d#-}" -le 1 ] || fail "$name: frame and client at ${got[*]:0:4}, designed (twice) ${want[*]}"
  done
}

main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quorvane$' | head -n 1)
[ -n "$main" ] || { cat "$work/app.log"; fail "no main window"; }
# The designed main window: 95, 4, 647 x 739; "Help me!" at 416, 672, 75 x 25 in its client.
measured=$(outer_rect "$main") || fail "main window: no frame extents"
expect "main window" "190 8 1294 1478" "$measured"
read -r _ _ _ _ client_x client_y <<<"$measured"
xdotool mousemove $((client_x + 2 * (416 + 37))) $((client_y + 2 * (672 + 12))) click 1
help=$(timeout 30 xdotool search --sync --onlyvisible --name '^Help on Quorvane$' | head -n 1)
[ -n "$help" ] || fail "no help window after a click on \"Help me!\""
# The designed help window: 257, 48, 434 x 641.
measured=$(outer_rect "$help") || fail "help window: no frame extents"
expect "help window" "514 96 868 1282" "$measured"
echo "PASS: both windows at twice their designed outer size and place"
