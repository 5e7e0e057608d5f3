#!/usr/bin/env bash
# Takes the README's picture of the main window, docs/main-window.png: the built window program
# on a display of its own under openbox at 96 dots per inch, avra's ATmega8 header read, pins
# ticked on the three ports B, C and D (B1, C2, then D3 with port D chosen in the left group),
# the frame written by Alt+U and then to blink.asm by Alt+W, so that the notes line says where.
# Only the keyboard and the mouse drive it, as a user would. Run it again after a change to the
# window and commit the new picture.
# usage: assets/take-window-picture.sh BUILT_QUORVANE [AVRA_HEADER_FOLDER]
# Needs Xvfb, openbox, xdotool and ImageMagick (import), as the real-window tests do.
set -euo pipefail
app=$(realpath "$1")
avra=${2:-/usr/share/avra}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tests=$here/../tests/e2e
picture=$here/../docs/main-window.png

if [ -z "${QUORVANE_PICTURE_DISPLAY:-}" ]; then
  QUORVANE_PICTURE_DISPLAY=1 XVFB_SCREEN=1280x1024x24 exec bash "$tests/on-xvfb.sh" bash "$0" "$@"
fi

# A folder of a plain name, which the notes line shows.
work=/tmp/quorvane-picture
rm -rf "$work"
mkdir -p "$work/home" "$work/blink"
openbox_pid='' app_pid=''
stop() {
  set +e
  end_process "$app_pid"
  end_process "$openbox_pid"
  rm -rf "$work"
}
trap stop EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$tests/openbox.sh"
source "$tests/outer-rect.sh"
start_openbox "$work/home" || fail "openbox did not start"

(cd "$work/blink" && exec "$app" "$avra/m8def.inc") >"$work/app.log" 2>&1 &
app_pid=$!
main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quorvane$' | head -n1) || true
[ -n "$main" ] || { cat "$work/app.log"; fail "no main window"; }
eventually outer_rect "$main" >/dev/null 2>&1 || fail "no frame extents"
sleep 0.5
xdotool windowfocus --sync "$main"

# A click at a point of the client area, in the design's pixels (the scale is 1 here).
click() {
  xdotool mousemove --window "$main" "$1" "$2" click 1
  sleep 0.2
}
click 371 153 # B1, in the right group
click 104 153 # C2, in the left group, which shows port C
# Back from C2 to the left group's chooser (C0 and C1 between), and port D from its list.
xdotool key --clearmodifiers shift+Tab shift+Tab shift+Tab Down
sleep 0.2
click 140 153 # D3
xdotool key --clearmodifiers alt+u
sleep 0.5
xdotool key --clearmodifiers alt+w
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Write code to a file$' | head -n1) || true
[ -n "$dialog" ] || fail "no save dialog"
xdotool windowfocus --sync "$dialog"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 10 "$work/blink/blink.asm"
xdotool key Return
for _ in $(seq 100); do [ -s "$work/blink/blink.asm" ] && break; sleep 0.1; done
[ -s "$work/blink/blink.asm" ] || fail "blink.asm was not written"
grep -q 'DDC2' "$work/blink/blink.asm" && grep -q 'DDD3' "$work/blink/blink.asm" &&
  grep -q 'DDB1' "$work/blink/blink.asm" || fail "the frame lacks a tick: $(grep Direction "$work/blink/blink.asm")"
sleep 0.5
import -window "$main" "$picture"
echo "written: $picture"
