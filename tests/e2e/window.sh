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
# Then the program's command line and what a desktop program does: --help and --version answer
# without a display; "quorvane HEADER", started from a folder of its own, opens with that header
# read, and its first "Write To File" of a bare name writes into that folder; "atmega8" typed
# into the type list and Enter open the header dialog on m8def.inc, whose Enter reads it (no
# typed key reaches the dialog); the window does not shrink below its designed size, and a
# larger one takes "Close" to its bottom right corner.
#
# Each step waits for what proves that the one before took effect, never for a time: a click
# goes out only once the main window is the one under the pointer (the frame that the window
# manager drew round a dialog stays on the screen, taking clicks, until the window manager has
# caught up with the dialog's end); a pin box counts as ticked once it shows the same tick as
# the interrupt box, which is ticked from the start; "Update" once "Write To File", enabled by
# it, shows so; the file once the program has closed it. A failure keeps the work folder, with
# the screenshots of the window and of the whole screen and the written frame, and says where.
#
# usage: on-xvfb.sh window.sh QUORVANE QUORVANE_CLI ARTIFACT_DIR AVRA_DIR
set -euo pipefail

app=$1 cli=$2 artifacts=$3 avra=$4
header=$avra/m8def.inc

for tool in openbox xprop xdotool import; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test installs it)"; exit 1; }
done

work=$(mktemp -d)
rm -f "$artifacts/quorvane-failure.png" "$artifacts/quorvane-written.asm"
openbox_pid='' app_pid=''
stop() {
  # Only the processes started here, by their ids; each stopped whatever the other did.
  set +e
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
  fi
  if [ -n "$openbox_pid" ]; then
    kill "$openbox_pid" 2>/dev/null
    wait "$openbox_pid" 2>/dev/null
  fi
  [ -n "$keep" ] || rm -rf "$work"
}
keep=''
trap stop EXIT

fail() {
  echo "FAIL: $*"
  [ -n "${main:-}" ] && timeout 10 import -window "$main" "$artifacts/quorvane-failure.png" 2>/dev/null &&
    cp "$artifacts/quorvane-failure.png" "$work/failure-window.png"
  timeout 10 import -window root "$work/failure-screen.png" 2>/dev/null
  echo "--- quorvane's output:"; cat "$work/app.log" 2>/dev/null || true
  keep=1
  echo "--- kept for a look: $work (screenshots failure-window.png and failure-screen.png, the pin"
  echo "    boxes' pictures, frame.asm as written)"
  exit 1
}

[ -n "${DISPLAY:-}" ] || fail "no display (run this through on-xvfb.sh)"

# The window manager, once it has taken the screen.
source "$(dirname "${BASH_SOURCE[0]}")/openbox.sh"
source "$(dirname "${BASH_SOURCE[0]}")/outer-rect.sh"
start_openbox "$work" || fail "openbox did not start"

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
# Moves the pointer to a point of the main window's design (client pixels at a 13-pixel
# font), scaled as the window is: by its outer width against the designed 647, and waits until
# the main window is the top-level window there. Until the window manager has taken the frame
# of a dialog that just ended off the screen, that frame stays there: a click would be the
# window manager's, the program would never see it, and a screenshot would show the frame.
point_at() {
  local at under=''
  read -r -a at <<<"$(scaled "$1" "$2")"
  # No --sync: it would wait for a motion that never comes when the pointer is there already.
  xdotool mousemove --window "$main" "${at[0]}" "${at[1]}"
  for _ in $(seq 200); do
    under=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
    [ "$((under))" -eq "$main_toplevel" ] && return 0
    sleep 0.05
  done
  fail "another window ($under) stays over the main window at $1, $2"
}
# A click at a point of the main window's design, once nothing else stands there.
click() {
  point_at "$1" "$2"
  xdotool click 1
}
# The design point (x, y) in the main window's client area, as "X Y".
scaled() {
  awk -v x="$1" -v y="$2" -v w="$outer_width" 'BEGIN { printf "%d %d", x * w / 647 + 0.5, y * w / 647 + 0.5 }'
}
# Fails unless the window stands at its designed place and has its designed outer size
# (scaled as the window is), each within a pixel.
check_outer_rect() {
  local measured rect
  measured=$(outer_rect "$1") || fail "$2: the window manager set no frame extents"
  read -r -a rect <<<"$measured"
  echo "$2: at ${rect[0]}, ${rect[1]}, outer size ${rect[2]} x ${rect[3]}; designed $3, $4, $5 x $6 at scale $scale"
  awk -v x="${rect[0]}" -v y="${rect[1]}" -v w="${rect[2]}" -v h="${rect[3]}" \
      -v dx="$3" -v dy="$4" -v dw="$5" -v dh="$6" -v k="$scale" '
    function near(a, b) { return a - b <= 1 && b - a <= 1 }
    BEGIN { exit !(near(x, dx) && near(y, dy) && near(w, int(dw * k + 0.5)) && near(h, int(dh * k + 0.5))) }' ||
    fail "$2: at ${rect[0]}, ${rect[1]}, outer size ${rect[2]} x ${rect[3]}; designed $3, $4, $5 x $6"
}
# The raw pixels of the indicator of the check box whose designed rectangle is at this design
# point (x, y, height 17: a 13-pixel square, centred on the box's height), into FILE, once
# nothing else stands over it.
indicator() {
  local at side
  point_at "$(($1 + 6))" "$(($2 + 8))"
  read -r -a at <<<"$(scaled "$1" "$(awk -v y="$2" 'BEGIN { print y + 2 }')")"
  side=$(awk -v k="$scale" 'BEGIN { printf "%d", 13 * k + 0.5 }')
  timeout 20 import -window "$main" -crop "${side}x${side}+${at[0]}+${at[1]}" rgb:"$3"
}
# Ticks the check box whose designed rectangle starts at this design point (in the window's
# client area), and waits until its indicator shows the tick, the same pixels as the ticked
# interrupt box (kept by step_start). A pressed box shows other pixels, so this proves that the
# box took the click.
tick() {
  local name=$3
  indicator "$1" "$2" "$work/$name-before"
  click "$(($1 + 6))" "$(($2 + 8))"
  for _ in $(seq 200); do
    indicator "$1" "$2" "$work/$name-after"
    cmp -s "$work/ticked" "$work/$name-after" && return 0
    sleep 0.05
  done
  fail "the pin box $name shows no tick after a click (its pictures before and after are kept)"
}
# The pixels of this region of the main window (design x, y, width, height), into FILE, with
# the pointer at its middle, so that every picture of it has the pointer at the same place.
region() {
  local at size
  point_at "$(($1 + $3 / 2))" "$(($2 + $4 / 2))"
  read -r -a at <<<"$(scaled "$1" "$2")"
  read -r -a size <<<"$(scaled "$3" "$4")"
  timeout 20 import -window "$main" -crop "${size[0]}x${size[1]}+${at[0]}+${at[1]}" rgb:"$5"
}
# Waits until the pixels of this region (as for region) differ from those in FILE, taken
# before: the window has painted what changed there.
changes_from() {
  for _ in $(seq 200); do
    region "$1" "$2" "$3" "$4" "$5.now"
    cmp -s "$5" "$5.now" || return 0
    sleep 0.05
  done
  return 1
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
# Waits until the main window is the program's only visible window. The name field's
# completion list holds the pointer while it is up: a click then would reach the list, not the
# window. The program takes the list down before its dialog, so this is seldom a wait.
settle() {
  for _ in $(seq 200); do
    [ "$(xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | grep -vc "^$main\$")" -eq 0 ] && return 0
    sleep 0.05
  done
  fail "a window of the program stayed open over the main window"
}

step_start() {
  (cd "${start_folder:-.}" && exec "$app" "$@") >"$work/app.log" 2>&1 </dev/null &
  app_pid=$!
  main=$(window_named Quorvane) || true
  [ -n "$main" ] || fail "the main window did not appear"
  local rect
  local measured
  measured=$(outer_rect "$main") || fail "main window: the window manager set no frame extents"
  read -r -a rect <<<"$measured"
  outer_width=${rect[2]}
  main_toplevel=$(toplevel_of "$main") || fail "no top-level window holds window $main"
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
  # The program gives the icon once the window is painted: its pictures from now on are the
  # program's. The interrupt box (its designed rectangle at 486, 108) is ticked from the start.
  indicator 486 108 "$work/ticked"
}

# The header scan ends with the type box and the type label showing what it found (at
# 72, 107 in the window, 148 x 21), as the program's last change of the window.
step_read_header() {
  region 72 107 148 21 "$work/type-before"
  click 357 32 # the header field
  answer_dialog "Select a include file" "$header"
  changes_from 72 107 148 21 "$work/type-before" || fail "the window shows no result of the header scan"
}

step_frame() {
  tick 328 145 B0 # CheckBox2 in "PortB Output"
  tick 363 145 B1 # CheckBox3
  region 224 672 89 25 "$work/write-disabled"
  click 45 684 # "Update"
  # "Write To File" is enabled once the frame is in the text box.
  changes_from 224 672 89 25 "$work/write-disabled" || fail "\"Update\" did not enable \"Write To File\""
  timeout 20 import -window "$main" "$artifacts/quorvane-window.png"
}

# Whether the program holds this file open.
holds_open() {
  find "/proc/$app_pid/fd" -lname "$1" 2>/dev/null | grep -q .
}

step_write() {
  click 268 684 # "Write To File"
  answer_dialog "Write code to a file" "$work/frame.asm"
  # Written once it is there and the program has closed it.
  for _ in $(seq 200); do
    [ -e "$work/frame.asm" ] && ! holds_open "$work/frame.asm" && break
    sleep 0.05
  done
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

# --help and --version need no display: the version is the tool's.
step_arguments() {
  local help version
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$app" --help) || fail "quorvane --help failed without a display"
  grep -q '^Usage: .*quorvane \[options\] \[header\]$' <<<"$help" || fail "quorvane --help: $help"
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$app" --version) || fail "quorvane --version failed"
  [ "$version" = "quorvane ${cli_version#quorvane-cli }" ] || fail "quorvane --version says \"$version\""
  echo "without a display: --help, and --version \"$version\""
}

# Writes the frame through "Update" and "Write To File", typing NAME into its dialog, and
# compares the file FILE with quorvane-cli's frame of HEADER. The program takes the clicks in
# their order: "Write To File" writes the frame that "Update" has put into the box.
write_and_compare() {
  click 45 684  # "Update"
  click 268 684 # "Write To File"
  answer_dialog "Write code to a file" "$1"
  for _ in $(seq 200); do
    [ -e "$2" ] && ! holds_open "$2" && break
    sleep 0.05
  done
  [ -e "$2" ] || fail "\"Write To File\" of \"$1\" wrote no $2"
  "$cli" --header "$3" >"$work/expected.asm"
  cmp "$work/expected.asm" "$2" || fail "the frame in $2 differs from quorvane-cli's for $3"
  echo "$1: written into $(dirname "$2"), the frame of $(basename "$3")"
}

# Started from a folder of its own with a header named: the header is read, and a bare name
# goes into that folder, not where the header dialog was.
step_start_with_header() {
  start_folder=$work/started
  mkdir -p "$start_folder"
  step_start "$avra/m328Pdef.inc"
  write_and_compare frame.asm "$start_folder/frame.asm" "$avra/m328Pdef.inc"
}

# The whole name typed, then Enter: the dialog comes only then, proposing that type's header,
# and Enter there reads it.
step_typed_pick() {
  click 124 117 # the type box
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 atmega8
  shown "Select a include file" && fail "the header dialog came before Enter"
  xdotool key Return
  local dialog
  dialog=$(window_named "Select a include file") || true
  [ -n "$dialog" ] || fail "Enter in the type box opened no header dialog"
  xdotool windowfocus --sync "$dialog"
  xdotool key Return
  wait_gone "Select a include file"
  settle
  write_and_compare m8.asm "$start_folder/m8.asm" "$avra/m8def.inc"
}

# The window manager keeps the window at its least size: the designed width, and the text box a
# few lines high, with every button inside; a larger window takes "Close" to its bottom right
# corner, where a click on it ends the program.
step_sizes() {
  local rect width height
  read -r width height < <(xwininfo -id "$main" | awk '/Width:/ { w = $2 } /Height:/ { print w, $2 }')
  xdotool windowsize "$main" 300 200
  sleep 0.5
  read -r -a rect <<<"$(outer_rect "$main")"
  [ "${rect[2]}" -eq 647 ] && [ "${rect[3]}" -lt 739 ] && [ "${rect[3]}" -ge 300 ] ||
    fail "the window shrank to ${rect[2]} x ${rect[3]}: its least is 647 wide and shorter than the designed 739"
  timeout 20 import -window "$main" "$artifacts/quorvane-least.png"
  local least="${rect[2]} x ${rect[3]}"
  xdotool windowsize "$main" $((width + 150)) $((height + 100))
  for _ in $(seq 200); do
    read -r -a rect <<<"$(outer_rect "$main" 2>/dev/null)"
    [ "${rect[2]}" -eq $((647 + 150)) ] && [ "${rect[3]}" -eq $((739 + 100)) ] && break
    sleep 0.05
  done
  timeout 20 import -window "$main" "$artifacts/quorvane-larger.png"
  outer_width=647 # the layout's own scale, which the larger window keeps
  click $((586 + 150)) $((684 + 100)) # "Close", moved with the corner
  for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app_pid" 2>/dev/null && fail "quorvane did not end on \"Close\" at the corner of the larger window"
  wait "$app_pid" || true
  app_pid=''
  echo "the least size is $least; \"Close\" follows the larger window's corner"
}

cli_version=$("$cli" --version | head -n1)
step_start
step_read_header
step_frame
step_write
step_help_window
step_close
step_arguments
step_start_with_header
step_typed_pick
step_sizes
echo "PASS: screenshots in $artifacts"
