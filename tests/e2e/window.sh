#!/usr/bin/env bash
# The real window program on a display of its own (Xvfb) with a window manager that frames
# its windows (openbox: 1, 1, 20 and 5 pixels), driven as a person would with xdotool: click
# the header field, type the path of avra's m8def.inc into the file dialog, tick B0 and B1,
# "Update", "Write To File" to a temporary path, then "Help me!" and "Close". Both windows
# must stand at their designed places with their designed outer sizes, frame included, within
# a pixel; the written bytes must be those that quorvane-cli writes for the same settings; with
# the help window at its place, a click on "Close" must end the program. Screenshots of the
# windows are left in the artifact folder.
#
# usage: window.sh QUORVANE QUORVANE_CLI ARTIFACT_DIR AVRA_DIR
set -euo pipefail

app=$1 cli=$2 artifacts=$3 avra=$4
header=$avra/m8def.inc

for tool in Xvfb openbox xprop xdotool import; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test installs it)"; exit 1; }
done

work=$(mktemp -d)
rm -f "$artifacts/quorvane-failure.png" "$artifacts/quorvane-written.asm"
xvfb_pid='' wm_pid='' app_pid=''
stop() {
  # Only the processes started here, by their ids; each stopped whatever the other did.
  set +e
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
  fi
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap stop EXIT

fail() {
  echo "FAIL: $*"
  [ -n "${main:-}" ] && timeout 10 import -window "$main" "$artifacts/quorvane-failure.png" 2>/dev/null
  echo "--- quorvane's output:"; cat "$work/app.log" 2>/dev/null || true
  exit 1
}

# Xvfb picks a free display number and writes it to the descriptor once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The window manager, with its own defaults (a home of its own holds no settings), once it
# has taken the screen.
HOME=$work openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { cat "$work/openbox.log"; fail "openbox did not start"; }

# The id of the visible window with exactly this title, once it is there.
window_named() {
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}
wait_gone() {
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  fail "the window \"$1\" stayed open"
}
# A click at a point of the main window's design (client pixels at a 13-pixel font), scaled
# as the window is: by its outer width against the designed 647.
click() {
  local at
  read -r -a at <<<"$(scaled "$1" "$2")"
  xdotool mousemove --sync --window "$main" "${at[0]}" "${at[1]}" click 1
}
# The design point (x, y) in the main window's client area, as "X Y".
scaled() {
  awk -v x="$1" -v y="$2" -v w="$outer_width" 'BEGIN { printf "%d %d", x * w / 647 + 0.5, y * w / 647 + 0.5 }'
}
# The window's outer rectangle, client and frame, as "X Y WIDTH HEIGHT", once the window
# manager has set the frame's extents (left, right, top, bottom).
outer_rect() {
  local extents client
  for _ in $(seq 100); do
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] && break
    sleep 0.05
  done
  [ -n "$extents" ] || fail "the window manager set no frame extents on window $1"
  client=$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')
  echo "frame extents $extents, client $client" >&2
  awk -v e="$extents" -v c="$client" 'BEGIN {
    split(e, f, ","); split(c, r, " ")
    printf "%d %d %d %d", r[1] - f[1], r[2] - f[3], r[3] + f[1] + f[2], r[4] + f[3] + f[4]
  }'
}
# Fails unless the window stands at its designed place and has its designed outer size
# (scaled as the window is), each within a pixel.
check_outer_rect() {
  local rect
  read -r -a rect <<<"$(outer_rect "$1")"
  echo "$2: at ${rect[0]}, ${rect[1]}, outer size ${rect[2]} x ${rect[3]}; designed $3, $4, $5 x $6 at scale $scale"
  awk -v x="${rect[0]}" -v y="${rect[1]}" -v w="${rect[2]}" -v h="${rect[3]}" \
      -v dx="$3" -v dy="$4" -v dw="$5" -v dh="$6" -v k="$scale" '
    function near(a, b) { return a - b <= 1 && b - a <= 1 }
    BEGIN { exit !(near(x, dx) && near(y, dy) && near(w, int(dw * k + 0.5)) && near(h, int(dh * k + 0.5))) }' ||
    fail "$2: at ${rect[0]}, ${rect[1]}, outer size ${rect[2]} x ${rect[3]}; designed $3, $4, $5 x $6"
}
# Ticks the check box whose indicator lies at this design point, and waits until the window
# shows the tick. On a loaded machine the X server can still hand a click to a popup that is
# just closing; such a click is lost before the program sees it, so it is made again. A box
# that takes none of three clicks fails the test.
tick() {
  local at region
  read -r -a at <<<"$(scaled "$1" "$2")"
  region="12x12+$((at[0] - 6))+$((at[1] - 6))"
  timeout 20 import -window "$main" -crop "$region" rgb:"$work/unticked"
  for _ in 1 2 3; do
    click "$1" "$2"
    for _ in $(seq 40); do
      timeout 20 import -window "$main" -crop "$region" rgb:"$work/now"
      cmp -s "$work/unticked" "$work/now" || return 0
      sleep 0.05
    done
    echo "the click at $1, $2 changed nothing on the screen; clicking again"
  done
  fail "the check box at $1, $2 took none of three clicks"
}
# Types a full path into the name field of the file dialog with this title, and confirms.
answer_dialog() {
  local dialog
  dialog=$(window_named "$1") || true
  [ -n "$dialog" ] || fail "no dialog \"$1\""
  xdotool windowfocus --sync "$dialog"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 10 "$2"
  xdotool key Return
  wait_gone "$1"
  settle
}
# Waits until the main window is the program's only visible window for a quarter of a second.
# The name field's completion list holds the pointer while it is up, and it can go a little
# after its dialog: a click before that would reach the list, not the window.
settle() {
  local quiet=0
  for _ in $(seq 200); do
    if [ "$(xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | grep -vc "^$main\$")" -eq 0 ]; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 5 ] && return 0
    else
      quiet=0
    fi
    sleep 0.05
  done
  fail "a window of the program stayed open over the main window"
}

step_start() {
  "$app" >"$work/app.log" 2>&1 </dev/null &
  app_pid=$!
  main=$(window_named Quorvane) || true
  [ -n "$main" ] || fail "the main window did not appear"
  local rect
  read -r -a rect <<<"$(outer_rect "$main")"
  outer_width=${rect[2]}
  # The layout's scale, from the outer width: 1 at this display's 96 dots per inch.
  scale=$(awk -v w="$outer_width" 'BEGIN { printf "%.4f", w / 647 }')
  check_outer_rect "$main" "main window" 95 4 647 739
  # The icon comes once the window is painted (the property holds each size as width,
  # height, then its pixels).
  local icon=''
  for _ in $(seq 100); do
    icon=$(xprop -id "$main" -notype 32c _NET_WM_ICON 2>/dev/null | sed -n 's/^_NET_WM_ICON = \([0-9]*\), \([0-9]*\),.*/\1x\2/p')
    [ -n "$icon" ] && break
    sleep 0.05
  done
  [ -n "$icon" ] || fail "the main window has no icon"
  echo "window icon: $icon, and any more sizes"
}

step_read_header() {
  click 357 32 # the header field
  answer_dialog "Select a include file" "$header"
}

# Waits until two screenshots of the window in a row are the same and differ from the raw
# screenshot BEFORE (none: any): the window has painted what changed. Fails after 10 seconds.
painted() {
  local window=$1 before=${2:-} last=$work/painted-last now=$work/painted-now
  timeout 20 import -window "$window" rgb:"$last"
  for _ in $(seq 200); do
    sleep 0.05
    timeout 20 import -window "$window" rgb:"$now"
    if cmp -s "$last" "$now" && { [ -z "$before" ] || ! cmp -s "$before" "$now"; }; then
      return 0
    fi
    mv "$now" "$last"
  done
  fail "the window $window did not settle on a new picture"
}

step_frame() {
  tick 335 153 # B0 in "PortB Output"
  tick 370 153 # B1
  timeout 20 import -window "$main" rgb:"$work/before-update"
  click 45 684  # "Update"
  painted "$main" "$work/before-update"
  timeout 20 import -window "$main" "$artifacts/quorvane-window.png"
}

step_write() {
  click 268 684 # "Write To File"
  answer_dialog "Write code to a file" "$work/frame.asm"
  for _ in $(seq 100); do [ -s "$work/frame.asm" ] && break; sleep 0.05; done
  "$cli" --header "$header" --output-pins B0,B1 >"$work/expected.asm"
  if ! cmp "$work/expected.asm" "$work/frame.asm"; then
    cp "$work/frame.asm" "$artifacts/quorvane-written.asm"
    diff <(tr -d '\r' <"$work/expected.asm") <(tr -d '\r' <"$work/frame.asm") || true
    fail "the written frame differs from quorvane-cli's (kept as quorvane-written.asm)"
  fi
  echo "written frame: $(wc -c <"$work/frame.asm") bytes, the same as quorvane-cli's"
}

# "Help me!" shows the help window; its screenshot goes with the others. Checks of the help
# window's own content belong here.
step_help_window() {
  click 453 684 # "Help me!"
  help=$(window_named "Help on Quorvane") || true
  [ -n "$help" ] || fail "the help window did not appear"
  check_outer_rect "$help" "help window" 257 48 434 641
  # The picture at its own size from the top-left corner of Image1 (16,432 in the window), the
  # kept JPEG pixel for pixel as ImageMagick decodes it, once the window has painted it.
  local picture differ=''
  picture=$(dirname "${BASH_SOURCE[0]}")/../../assets/help-picture.jpg
  for _ in $(seq 200); do
    timeout 20 import -window "$help" "$artifacts/quorvane-help.png"
    convert "$artifacts/quorvane-help.png" -crop 110x157+16+432 +repage "$work/picture.png"
    differ=$(compare -metric AE -fuzz 2% "$work/picture.png" "$picture" null: 2>&1) || true
    [ "$differ" = 0 ] && return 0
    sleep 0.05
  done
  fail "the help window's picture differs from assets/help-picture.jpg: $differ"
}

# "Close" ends the program at once, the help window still open in front, at its place: its
# designed outer size leaves the main window's buttons free.
step_close() {
  xdotool search --onlyvisible --name '^Help on Quorvane$' >/dev/null || fail "the help window is gone"
  click 586 684 # "Close"
  for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app_pid" 2>/dev/null && fail "quorvane did not end on \"Close\""
  local status=0
  wait "$app_pid" || status=$?
  app_pid=''
  [ "$status" -eq 0 ] || fail "quorvane ended with status $status"
}

step_start
step_read_header
step_frame
step_write
step_help_window
step_close
echo "PASS: screenshots in $artifacts"
