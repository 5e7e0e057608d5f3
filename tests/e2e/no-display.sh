#!/usr/bin/env bash
# Without a display the window program says so in one line and exits 1, where Qt alone aborts;
# --help and --version answer as they do with one. Both ways that a display is missing: none
# named, and one named that nobody serves. usage: no-display.sh QUORVANE
set -uo pipefail
app=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
line='quorvane: no display: start it from a desktop session, or under xvfb-run'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for display in '' ':99999'; do
  if [ -z "$display" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" >"$work/out" 2>"$work/err"
  else
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$display "$app" >"$work/out" 2>"$work/err"
  fi
  status=$?
  [ "$status" -eq 1 ] || fail "display '${display}': exit $status, not 1 ($(cat "$work/err"))"
  [ "$(cat "$work/err")" = "$line" ] || fail "display '${display}': standard error was: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "display '${display}': standard output was: $(cat "$work/out")"
done
for option in --help --version; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" "$option" >"$work/out" 2>"$work/err" ||
    fail "$option without a display: exit $?"
  grep -q quorvane "$work/out" || fail "$option without a display printed: $(cat "$work/out")"
done
echo "PASS: no display, one line and exit 1; --help and --version answer"
