#!/usr/bin/env bash
# The file dialogs never read a file to show it. The real window program runs on a display of
# its own (Xvfb, started by on-xvfb.sh), driven with xdotool: into each dialog (the header prompt's, then "Write To
# File"'s) the path of a folder is typed that holds a FIFO named like a header and a regular file
# whose every open blocks (e2e_lease_holder keeps a lease on it, which is how /proc/kmsg looks to
# a reader). A dialog that reads files to name their type would block in that file, and the
# window would stop answering. After the folder is listed, the window must answer each step
# within a second: Escape closes the dialog, and "Close" takes the window down (the program's
# end may take longer: the sanitizers' leak check runs then); "Help me!", which builds the help
# window on its first press, must show it within the usual ten seconds. A
# window that stops answering fails the test and is ended; every wait is bounded. A click goes
# out only once it can reach the main window.
#
# usage: on-xvfb.sh dialog.sh QUORVANE LEASE_HOLDER ARTIFACT_DIR
set -euo pipefail

app=$1 holder=$2 artifacts=$3

[ -n "${DISPLAY:-}" ] || { echo "FAIL: no display (run this through on-xvfb.sh)"; exit 1; }
for tool in xdotool import; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test installs it)"; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/waits.sh"
work=$(mktemp -d)
rm -f "$artifacts/dialog-failure.png"
app_pid='' holder_pid='' folder=''
stop() {
  # Only the processes started here, by their ids; a window that froze takes SIGKILL.
  set +e
  end_process "$app_pid"
  end_process "$holder_pid"
  [ -n "$folder" ] && rm -rf "$folder"
  rm -rf "$work"
}
trap stop EXIT

fail() {
  echo "FAIL: $*"
  timeout 10 import -window root "$artifacts/dialog-failure.png" 2>/dev/null
  echo "--- quorvane's output:"; cat "$work/app.log" 2>/dev/null || true
  exit 1
}


# The folder to list. The lease needs a file system that grants leases; the shared-memory one
# does where the temporary folder's does not.
make_folder() {
  local base
  for base in "$work" /dev/shm; do
    [ -d "$base" ] && [ -w "$base" ] || continue
    folder=$(mktemp -d "$base/listed.XXXXXX")
    mkfifo "$folder/m8def.inc"
    "$holder" "$folder/kmsg" >"$work/holder.out" 2>"$work/holder.err" &
    holder_pid=$!
    for _ in $(seq 100); do
      grep -q held "$work/holder.out" && return 0
      kill -0 "$holder_pid" 2>/dev/null || break
      sleep 0.05
    done
    cat "$work/holder.err"
    kill "$holder_pid" 2>/dev/null; wait "$holder_pid" 2>/dev/null || true
    holder_pid=''
    rm -rf "$folder"; folder=''
  done
  echo "SKIP: no file system here grants a lease, so no file can be made to block its reader"
  exit 77
}
make_folder
# The fixture itself: a reader of the file blocks.
if timeout 1 cat "$folder/kmsg" >/dev/null 2>&1; then
  fail "a read of $folder/kmsg did not block"
fi

# Qt's own dialog, whose widgets xdotool can drive, whatever desktop this machine has.
export QT_QPA_PLATFORMTHEME=generic

"$app" >"$work/app.log" 2>&1 </dev/null &
app_pid=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorvane$' | head -n1) || true
[ -n "$main" ] || fail "the main window did not appear"
eval "$(xdotool getwindowgeometry --shell "$main")"
width=$WIDTH

# Whether a window of the program other than the main window is up: the name field's
# completion list, which holds the pointer while it is up.
completion_up() {
  [ "$(xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | grep -vc "^$main\$")" -ne 0 ]
}
under_pointer_is_main() {
  [ "$(($(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')))" -eq "$((main))" ]
}
# A click at a point of the main window's design (client pixels at a 13-pixel font), scaled as
# the window is, once the main window is the one under the pointer there and no completion list
# holds the pointer: a click that another window takes never reaches the program.
click() {
  local x y
  x=$(awk -v v="$1" -v w="$width" 'BEGIN { printf "%d", v * w / 647 + 0.5 }')
  y=$(awk -v v="$2" -v w="$width" 'BEGIN { printf "%d", v * w / 647 + 0.5 }')
  eventually not completion_up || fail "the completion list stayed up"
  # No --sync: it would wait for a motion that never comes when the pointer is there already.
  xdotool mousemove --window "$main" "$x" "$y"
  eventually under_pointer_is_main || fail "another window stays over the main window at $1, $2"
  xdotool click 1
}

# Waits until the window WINDOW shows something other than the raw picture BEFORE and then
# holds still for two pictures in a row: it has handled what came and painted it. A window
# that stops answering never gets there; the wait gives up after ten seconds.
settled() {
  local window=$1 before=$2 last=$work/last now=$work/now
  timeout 20 import -window "$window" rgb:"$last" 2>/dev/null || return 1
  for _ in $(seq 50); do
    sleep 0.2
    timeout 20 import -window "$window" rgb:"$now" 2>/dev/null || return 1
    if ! cmp -s "$now" "$before" && cmp -s "$now" "$last"; then return 0; fi
    mv "$now" "$last"
  done
  return 1
}

# Types the folder's path into the name field of the dialog with this title, so that the
# dialog lists the folder and its completion offers the file, then presses Escape, which the
# window must answer within a second.
list_the_folder_in() {
  local dialog
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1) || true
  [ -n "$dialog" ] || fail "no dialog \"$1\""
  xdotool windowfocus --sync "$dialog"
  timeout 20 import -window "$dialog" rgb:"$work/before" 2>/dev/null || fail "no picture of \"$1\""
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 10 "$folder/"
  settled "$dialog" "$work/before" ||
    fail "the window stopped answering once the path \"$folder/\" was typed into \"$1\""
  cp "$work/last" "$work/before"
  xdotool type --delay 10 "k"
  settled "$dialog" "$work/before" ||
    fail "the window stopped answering once the dialog \"$1\" was to complete \"k\""
  xdotool key Escape
  within_a_second not_shown "$1" ||
    fail "the window stopped answering once the dialog \"$1\" listed the folder"
  echo "the dialog \"$1\" listed the folder and closed at once on Escape"
}

click 357 32 # the header field
list_the_folder_in "Select a include file"
click 45 684  # "Update"
click 268 684 # "Write To File"
list_the_folder_in "Write code to a file"

click 453 684 # "Help me!"
eventually shown "Help on Quorvane" || fail "the help window did not appear"
# The help window stands over "Close".
xdotool windowraise "$main"
click 586 684 # "Close"
within_a_second not_shown Quorvane || fail "the main window did not go within a second of \"Close\""
eventually ended || fail "quorvane did not end after its window had gone on \"Close\""
status=0
wait "$app_pid" || status=$?
app_pid=''
[ "$status" -eq 0 ] || fail "quorvane ended with status $status"
echo "PASS: the window answered within a second in both dialogs"
