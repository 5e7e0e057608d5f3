#!/usr/bin/env bash
# The README's examples, run as a reader would run them: examples.sh README TOOL_DIR
#
# Every line of a block fenced "```sh" is a command (blank lines and comments aside). The
# commands run one after the other, each with bash in one scratch folder, with TOOL_DIR (where
# quorvane-cli is) first on PATH, and each must exit 0. A block fenced "```sh not-run" shows
# what a test cannot do (install a package, write to a chip on a serial port) and is left out.
# A block fenced "```asm" that follows a run block with nothing but blank lines between shows
# the first lines of what that block's last command writes: each of its lines but "..." must
# stand in that output, whole and in order.
set -uo pipefail
readme=$1 tools=$(cd "$2" && pwd)
export LC_ALL=C
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
chmod 700 "$tmp"
mkdir "$tmp/work"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Cut the README into its blocks: block N's commands in cmdN, an output block after it in wantN.
blocks=0 state=prose after_run=0 number=0
while IFS= read -r line; do
  number=$((number + 1))
  case $state in
    prose)
      if [ "$line" = '```sh' ]; then
        blocks=$((blocks + 1)) state=run
        : >"$tmp/cmd$blocks"
        echo "$number" >"$tmp/line$blocks"
      elif [ "$line" = '```asm' ] && [ "$after_run" -eq 1 ]; then
        state=want
        : >"$tmp/want$blocks"
      elif [[ $line == '```'* ]]; then
        state=other after_run=0
      elif [ -n "$line" ]; then
        after_run=0
      fi
      ;;
    run)
      if [ "$line" = '```' ]; then state=prose after_run=1; else printf '%s\n' "$line" >>"$tmp/cmd$blocks"; fi
      ;;
    want)
      if [ "$line" = '```' ]; then state=prose after_run=0; else printf '%s\n' "$line" >>"$tmp/want$blocks"; fi
      ;;
    other)
      [ "$line" != '```' ] || state=prose
      ;;
  esac
done <"$readme"
[ "$state" = prose ] || fail "$readme ends inside a fenced block"
[ "$blocks" -gt 0 ] || { echo "FAIL: no \`\`\`sh block in $readme" >&2; exit 1; }

commands=0
for ((b = 1; b <= blocks; b++)); do
  : >"$tmp/out"
  while IFS= read -r command; do
    [[ $command =~ ^[[:space:]]*(#.*)?$ ]] && continue
    commands=$((commands + 1))
    if ! (cd "$tmp/work" && PATH="$tools:$PATH" bash -o pipefail -c "$command") >"$tmp/out" 2>"$tmp/err" </dev/null; then
      fail "README line $(cat "$tmp/line$b")ff: '$command' exits non-zero: $(head -c 600 "$tmp/err")"
    fi
  done <"$tmp/cmd$b"
  [ -f "$tmp/want$b" ] || continue
  # The shown lines, in order, among the output's (whose lines may end in CR LF).
  tr -d '\r' <"$tmp/out" >"$tmp/got"
  awk 'NR == FNR { if ($0 != "...") want[++n] = $0; next }
       i < n && $0 == want[i + 1] { i++ }
       END { if (i < n) { print want[i + 1]; exit 1 } }' "$tmp/want$b" "$tmp/got" >"$tmp/missing" ||
    fail "README line $(cat "$tmp/line$b")ff: the output shown has '$(cat "$tmp/missing")', which the command does not write there"
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: the README's $commands commands exit 0, and their outputs are as shown"
