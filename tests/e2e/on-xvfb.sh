#!/usr/bin/env bash
# Runs a command on a display of its own: an Xvfb server that picks a free display number,
# stopped when the command ends. The command's exit status is this script's.
#
# usage: on-xvfb.sh COMMAND [ARGUMENTS...]
# XVFB_SCREEN sets the screen's size and depth (default 1600x1200x24).
set -euo pipefail
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is not installed (scripts/test installs it)"; exit 1; }

work=$(mktemp -d)
xvfb_pid=''
stop() {
  set +e
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT

Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1600x1200x24}" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$@"
