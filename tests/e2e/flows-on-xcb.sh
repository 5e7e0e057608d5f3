#!/usr/bin/env bash
# The window test classes of the user's flows on a real X display under a window manager
# (openbox), where focus, activation and shortcuts are the X server's and the window manager's:
# the same classes that CTest runs offscreen. Run on a display of its own:
# flows-on-xcb.sh UI_WINDOW_TESTS CLASS... (a CLASS may name its test functions after it, as
# one word list: "StartState TabOrderFollowsTheDesign")
set -euo pipefail
tests=$1
shift
work=$(mktemp -d)
openbox_pid=''
stop() {
  set +e
  end_process "$openbox_pid"
  rm -rf "$work"
}
trap stop EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/openbox.sh"
start_openbox "$work" || fail "openbox did not start"
for class in "$@"; do
  log=$work/${class%% *}.log
  # shellcheck disable=SC2086 # the class and its functions, one word each
  "$tests" $class >"$log" 2>&1 || { cat "$log"; fail "$class on X"; }
  echo "$class: $(grep '^Totals' "$log")"
done
echo "PASS: $* on X under openbox"
