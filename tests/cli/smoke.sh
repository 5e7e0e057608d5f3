#!/usr/bin/env bash
# Checks of the built quorvane-cli as scripts use it: smoke.sh CHECK TOOL AVRA_DIR
set -euo pipefail
check=$1 cli=$2 avra=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# expect_status STATUS PATTERN ARGS...: the exit status, and PATTERN in standard error
expect_status() {
  local want=$1 pattern=$2 got=0; shift 2
  "$cli" "$@" >"$tmp/out" 2>"$tmp/err" || got=$?
  [ "$got" -eq "$want" ] || fail "$* exited $got, not $want: $(cat "$tmp/err")"
  grep -qF -- "$pattern" "$tmp/err" || fail "$*: no '$pattern' in: $(cat "$tmp/err")"
  [ "$want" -eq 0 ] || [ ! -s "$tmp/out" ] || fail "$*: printed a frame although it failed"
}

case $check in
help)
  "$cli" --help >"$tmp/out"
  grep -q '^Usage: quorvane-cli' "$tmp/out" || fail "no usage line"
  # Each option where an entry of the list starts, so that --register-name does not stand in
  # for --register, nor --output-pins for --output.
  for option in --header --device --include-dir --register-name --register --no-interrupts \
                --output-pins --output --list-types --help --version; do
    grep -Eq -- "^ +(-[[:alpha:]], )?$option( |\$)" "$tmp/out" || fail "--help does not list $option"
  done
  # The example's command, run on avra's header, writes the lines that the help shows.
  example=$(sed -nE 's|^Example: quorvane-cli --header /usr/share/avra/([a-z0-9]+def\.inc) (.*)$|\1 \2|p' "$tmp/out")
  [ -n "$example" ] || fail "--help gives no example"
  read -r header args <<<"$example"
  # shellcheck disable=SC2086
  "$cli" --header "$avra/$header" $args | tr -d '\r' >"$tmp/example"
  sed -n '/^Example: /,/^$/p' "$tmp/out" | sed -nE 's/^ {8}(.+)$/\t\1/p' >"$tmp/shown"
  [ -s "$tmp/shown" ] || fail "the example shows no lines"
  while IFS= read -r line; do
    grep -qxF -- "$line" "$tmp/example" || fail "the example shows '$line', its command does not write it"
  done <"$tmp/shown" ;;
version)
  "$cli" --version | grep -Eqx 'quorvane-cli [0-9]+\.[0-9]+\.[0-9]+' || fail "version line" ;;
usage-errors)
  expect_status 2 "unknown option --frobnicate" --frobnicate
  expect_status 2 "needs a value" --header
  expect_status 2 'unknown device type "ATMEGA9"' --device ATMEGA9
  expect_status 2 '"C3"' --output-pins C3 ;;
file-errors)
  expect_status 1 "Cannot open \"$tmp/none.inc\": No such file or directory" --header "$tmp/none.inc"
  expect_status 1 "Cannot read \"$tmp\": Is a directory" --header "$tmp"
  expect_status 1 "Cannot find \"m8def.inc\": not in $tmp" --device ATMEGA8 -I "$tmp"
  expect_status 1 "Cannot open \"$tmp/no/x.asm\": No such file or directory" -o "$tmp/no/x.asm" ;;
device-equals-header)
  "$cli" --device ATmega8 --output-pins B0,B1 >"$tmp/by-device"
  "$cli" --header "$avra/m8def.inc" --output-pins B0,B1 >"$tmp/by-header"
  cmp "$tmp/by-device" "$tmp/by-header" || fail "--device and --header differ"
  [ "$(wc -l <"$tmp/by-header")" -eq 121 ] || fail "not 121 lines"
  # every line ends with CR LF, the last one too
  [ "$(grep -c $'\r$' "$tmp/by-header")" -eq 121 ] || fail "a line without CR LF"
  [ "$(tail -c 2 "$tmp/by-header" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "no CR LF at end" ;;
full-output)
  # standard output that cannot take the text: a message and status 1, for every kind of output
  for args in --help --version --list-types "--device ATtiny13"; do
    got=0
    # shellcheck disable=SC2086
    "$cli" $args >/dev/full 2>"$tmp/err" || got=$?
    [ "$got" -eq 1 ] || fail "$args >/dev/full exited $got, not 1"
    grep -qF 'Cannot write "standard output": No space left on device' "$tmp/err" ||
      fail "$args >/dev/full: no message in: $(cat "$tmp/err")"
  done ;;
option-edges)
  "$cli" --device ATtiny13 >"$tmp/stdout.asm"
  "$cli" --device ATtiny13 -o"$tmp/glued.asm" --
  cmp "$tmp/glued.asm" "$tmp/stdout.asm" || fail "-oFILE -- differs from standard output"
  expect_status 2 'unexpected argument "--help"' --device ATtiny13 -- --help ;;
output-file)
  printf 'old\n' >"$tmp/frame.asm"
  "$cli" --device ATtiny13 -o "$tmp/frame.asm"
  "$cli" --device ATtiny13 >"$tmp/stdout.asm"
  cmp "$tmp/frame.asm" "$tmp/stdout.asm" || fail "-o differs from standard output"
  [ "$(ls -A "$tmp" | wc -l)" -eq 2 ] || fail "a temporary file was left: $(ls -A "$tmp")"
  "$cli" -o /dev/null
  [ -c /dev/null ] || fail "/dev/null was replaced" ;;
assembles)
  "$cli" --header "$avra/m8def.inc" --output-pins B0,B1 -o "$tmp/frame.asm"
  (cd "$tmp" && avra -I "$avra" frame.asm >"$tmp/avra.log" 2>&1) || { cat "$tmp/avra.log"; fail "avra refused the frame"; }
  grep -q "Assembly complete with no errors" "$tmp/avra.log" || { cat "$tmp/avra.log"; fail "avra reported errors"; }
  [ -s "$tmp/frame.hex" ] || fail "avra wrote no hex file" ;;
*) fail "unknown check $check" ;;
esac
echo "PASS: $check"
