#!/usr/bin/env bash
# A FIFO and a socket named like headers are refused at once, and the window goes on. The real
# window program runs on a display of its own (Xvfb, started by on-xvfb.sh) under a window
# manager (openbox), which makes each new window the active one as a desktop does, driven with
# xdotool: into the header dialog the whole path of a FIFO (X/pdef.inc, with no writer) is typed,
# from another folder, and Enter pressed, then that of a Unix socket (X/sdef.inc); the dialog
# must take each path, not open the folder X on the way. Each time the error box, a dialog titled
# "Quorvane", must appear within a second and say that the file is not a regular file; what the
# box says is logged by a probe that the test loads into the program (BoxProbe.cpp, a Qt
# generic plugin). A window whose read waits for a writer that never comes never shows the box:
# the test fails and ends it. After both, the window reads avra's m8def.inc, "Update" and
# "Write To File" must write the frame that quorvane-cli writes for it, and "Close" must end the
# program. Every wait is bounded; a click goes out only once it can reach the main window.
#
# usage: on-xvfb.sh fifo-and-socket.sh QUORVANE QUORVANE_CLI PROBE_PLUGINS ARTIFACT_DIR AVRA_DIR
set -euo pipefail

app=$1 cli=$2 plugins=$3 artifacts=$4 avra=$5

[ -n "${DISPLAY:-}" ] || { echo "FAIL: no display (run this through on-xvfb.sh)"; exit 1; }
for tool in xdotool xprop import perl; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test installs it)"; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/waits.sh"
work=$(mktemp -d)
rm -f "$artifacts/fifo-and-socket-failure.png"
app_pid='' openbox_pid=''
stop() {
  # Only the processes started here, by their ids; a window that froze takes SIGKILL.
  set +e
  end_process "$app_pid"
  end_process "$openbox_pid"
  rm -rf "$work"
}
trap stop EXIT

fail() {
  echo "FAIL: $*"
  timeout 10 import -window root "$artifacts/fifo-and-socket-failure.png" 2>/dev/null
  echo "--- quorvane's output:"; cat "$work/app.log" 2>/dev/null || true
  exit 1
}


# The folder of special files named like headers: a FIFO that nothing writes, and a socket,
# which stays on the disk once the program that made it has ended.
folder=$work/X
mkdir "$folder"
fifo=$folder/pdef.inc socket=$folder/sdef.inc
mkfifo "$fifo"
perl -MSocket -e 'socket(S, PF_UNIX, SOCK_STREAM, 0) && bind(S, pack_sockaddr_un($ARGV[0])) or die "$!\n"' "$socket"
[ -p "$fifo" ] && [ -S "$socket" ] || fail "the FIFO and the socket were not made"
[ -f "$plugins/generic/libquorvaneboxprobe.so" ] || fail "no probe in $plugins/generic"

source "$(dirname "${BASH_SOURCE[0]}")/openbox.sh"
start_openbox "$work" || fail "openbox did not start"

# Qt's own dialog, whose widgets xdotool can drive, whatever desktop this machine has.
export QT_QPA_PLATFORMTHEME=generic

# The probe logs each message box that comes up, "TITLE: TEXT", a line a box.
boxes=$work/boxes.log
: >"$boxes"
QT_PLUGIN_PATH=$plugins QT_QPA_GENERIC_PLUGINS=quorvaneboxprobe:$boxes \
  "$app" >"$work/app.log" 2>&1 </dev/null &
app_pid=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorvane$' | head -n1) || true
[ -n "$main" ] || fail "the main window did not appear"
eval "$(xdotool getwindowgeometry --shell "$main")"
width=$WIDTH
# The frame that openbox drew round it, which is the window under the pointer over it.
main_toplevel=$(toplevel_of "$main") || fail "no top-level window holds the main window"

# The program's visible windows titled "Quorvane" other than the main window, one id a line: the
# error box, and the name field's completion list while it is up.
others() { xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | grep -v "^$main\$"; }
# The id of the error box: of those windows, the one that is a dialog.
error_box() {
  local window
  for window in $(others); do
    xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG &&
      { echo "$window"; return 0; }
  done
  return 1
}
box_shown() { error_box >/dev/null; }
no_other_window() { [ -z "$(others)" ]; }
under_pointer_is_main() {
  [ "$(($(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')))" -eq "$main_toplevel" ]
}
# A click at a point of the main window's design (client pixels at a 13-pixel font), scaled as
# the window is, once the main window is the one under the pointer there and no other window of
# the program stands over it.
click() {
  local x y
  x=$(awk -v v="$1" -v w="$width" 'BEGIN { printf "%d", v * w / 647 + 0.5 }')
  y=$(awk -v v="$2" -v w="$width" 'BEGIN { printf "%d", v * w / 647 + 0.5 }')
  eventually no_other_window || fail "a window of the program stayed over the main window"
  # No --sync: it would wait for a motion that never comes when the pointer is there already.
  xdotool mousemove --window "$main" "$x" "$y"
  eventually under_pointer_is_main || fail "another window stays over the main window at $1, $2"
  xdotool click 1
}
# Clicks at the design point X, Y, types PATH into the name field of the file dialog titled
# TITLE that the click opens, and presses Enter.
answer_dialog() {
  local dialog
  click "$1" "$2"
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "^$3\$" | head -n1) || true
  [ -n "$dialog" ] || fail "no dialog \"$3\""
  xdotool windowfocus --sync "$dialog"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 10 "$4"
  xdotool key Return
}
choose_header() { answer_dialog 357 32 "Select a include file" "$1"; } # the header field

# The error box for a special file: within a second of Enter, and saying why.
refused() {
  local path=$1 kind=$2 box said
  : >"$boxes"
  choose_header "$path"
  # The dialog takes the name on Enter; an Enter that its completion list took first is given
  # again. The read starts once the dialog has gone, and the box must follow within a second.
  for _ in 1 2 3 4 5; do
    eventually_for 2 not shown "Select a include file" && break
    xdotool key Return
  done
  not shown "Select a include file" || fail "the header dialog did not take $path"
  within_a_second box_shown ||
    fail "no error box within a second of choosing the $kind $path: the window stopped answering" \
      "(its main thread waits in $(cat "/proc/$app_pid/wchan" 2>/dev/null || echo '?'))"
  said=$(cat "$boxes")
  [ "$(wc -l <"$boxes")" -eq 1 ] && grep -qF "Quorvane: Cannot read \"$path\": not a regular file" "$boxes" ||
    fail "the error box for the $kind says: ${said:-(nothing the probe saw)}"
  box=$(error_box)
  xdotool windowfocus --sync "$box"
  xdotool key Return
  within_a_second not box_shown || fail "the error box for the $kind did not close on Enter"
  echo "the $kind: refused at once, \"$said\""
}

refused "$fifo" FIFO
refused "$socket" socket

# The window goes on: a real header, its frame, and the end.
: >"$boxes"
choose_header "$avra/m8def.inc"
eventually not shown "Select a include file" || fail "the header dialog stayed open"
eventually no_other_window || fail "a window of the program stayed open after reading m8def.inc"
[ ! -s "$boxes" ] || fail "reading m8def.inc brought a box: $(cat "$boxes")"
click 45 684 # "Update"
answer_dialog 268 684 "Write code to a file" "$work/frame.asm" # "Write To File"
# Written once it is there and the program has closed it.
holds_open() { find "/proc/$app_pid/fd" -lname "$1" 2>/dev/null | grep -q .; }
written() { [ -s "$work/frame.asm" ] && ! holds_open "$work/frame.asm"; }
eventually written || fail "\"Write To File\" wrote no frame.asm"
"$cli" --header "$avra/m8def.inc" >"$work/expected.asm"
if ! cmp -s "$work/expected.asm" "$work/frame.asm"; then
  diff <(tr -d '\r' <"$work/expected.asm") <(tr -d '\r' <"$work/frame.asm") | head -20 || true
  fail "after the refusals the written frame is not quorvane-cli's for m8def.inc"
fi
echo "m8def.inc read after the refusals: its frame, $(wc -c <"$work/frame.asm") bytes, as quorvane-cli's"

click 586 684 # "Close"
within_a_second not shown Quorvane || fail "the main window did not go within a second of \"Close\""
eventually ended || fail "quorvane did not end after its window had gone on \"Close\""
status=0
wait "$app_pid" || status=$?
app_pid=''
[ "$status" -eq 0 ] || fail "quorvane ended with status $status"
echo "PASS: a FIFO and a socket were refused at once, and the window went on"
