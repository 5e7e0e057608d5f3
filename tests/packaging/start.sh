#!/usr/bin/env bash
# The run command of the README on a machine without a display: start.sh CASE SOURCE_DIR BUILD_DIR
#
# Runs scripts/run-built, the part of scripts/start after its set-up and build, on the already
# built BUILD_DIR with no usable display (the test neither installs nor builds anything). It must
# say so in one line, tell how to start the window (desktop session, xvfb-run), print the frame
# of avra's ATmega8 header, and exit 0.
set -euo pipefail
case=$1 source=$2 build=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

case $case in
unset) display=(-u DISPLAY -u WAYLAND_DISPLAY) ;;
# An empty variable names no display either; a window started with it would fail at once.
empty) display=(DISPLAY= WAYLAND_DISPLAY=) ;;
*) fail "unknown case $case" ;;
esac

status=0
env "${display[@]}" bash "$source/scripts/run-built" "$build" </dev/null >"$tmp/out" 2>"$tmp/err" ||
  status=$?
[ "$status" -eq 0 ] || { cat "$tmp/out" "$tmp/err"; fail "scripts/run-built exited $status"; }

[ "$(grep -ci 'no display' "$tmp/out")" -eq 1 ] || { cat "$tmp/out"; fail "no one-line notice of the missing display"; }
grep -q "xvfb-run .*app/quorvane\$" "$tmp/out" || { cat "$tmp/out"; fail "no hint to start the window under xvfb-run"; }
grep -qx $'.INCLUDE "m8def.inc" ; Header for ATMEGA8\r' "$tmp/out" || { cat "$tmp/out"; fail "no frame of m8def.inc"; }
[ "$(tail -n 2 "$tmp/out" | head -n 1)" = $'; End of source code\r' ] || fail "the frame does not end the output"
echo "PASS: scripts/run-built without a display ($case) prints a frame"
