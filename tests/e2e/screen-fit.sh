#!/usr/bin/env bash
# The main window on this display's screen under a window manager (openbox), at QT_SCALE_FACTOR
# 1, 1.25, 1.5 and 2, and at the font resolutions of 150 % and 200 % (QT_FONT_DPI 144 and 192,
# where the layout grows with the text): the window test ScreenFit at each (the window within
# the screen, frame and all, every button on it, every control whole at the least size), and
# the real program's window at each photographed with the whole screen, the pictures kept in
# ARTIFACTS as screen-fit-WIDTHxHEIGHT-SETTING.png. Run on a display of its own:
# screen-fit.sh QUORVANE UI_LAYOUT_TESTS ARTIFACTS
set -euo pipefail
app=$1 tests=$2 artifacts=$3
work=$(mktemp -d)
openbox_pid='' app_pid=''
stop() {
  set +e
  end_process "$app_pid"
  end_process "$openbox_pid"
  rm -rf "$work"
}
trap stop EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/openbox.sh"
source "$(dirname "${BASH_SOURCE[0]}")/outer-rect.sh"
start_openbox "$work" || fail "openbox did not start"
screen=$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { print w "x" $2 }')
read -r screen_width screen_height <<<"${screen/x/ }"

for scale in scale=1 scale=1.25 scale=1.5 scale=2 dpi=144 dpi=192; do
  if [ "${scale%%=*}" = scale ]; then
    setting=(QT_SCALE_FACTOR="${scale#*=}")
  else
    setting=(QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI="${scale#*=}")
  fi
  env "${setting[@]}" "$tests" ScreenFit >"$work/test.log" 2>&1 ||
    { cat "$work/test.log"; fail "ScreenFit at $scale on $screen"; }
  env "${setting[@]}" "$app" >"$work/app.log" 2>&1 &
  app_pid=$!
  main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quorvane$' | head -n 1) || true
  [ -n "$main" ] || { cat "$work/app.log"; fail "no main window at $scale"; }
  eventually outer_rect "$main" >/dev/null || fail "no frame extents at $scale"
  sleep 0.3
  read -r -a rect <<<"$(outer_rect "$main")"
  # The outer rectangle in device pixels: left, top, width, height.
  [ "${rect[0]}" -ge 0 ] && [ "${rect[1]}" -ge 0 ] &&
    [ $((rect[0] + rect[2])) -le "$screen_width" ] && [ $((rect[1] + rect[3])) -le "$screen_height" ] ||
    fail "at $scale the window stands at ${rect[*]:0:4}, beyond the $screen screen"
  import -window root "$artifacts/screen-fit-$screen-${scale/=/}.png"
  echo "$screen at $scale: the window at ${rect[*]:0:4}"
  end_process "$app_pid" || true # its status is that of the signal
  app_pid=''
done
echo "PASS: pictures in $artifacts"
