#!/usr/bin/env bash
# The bash completion of quorvane-cli, driven as bash drives it on Tab, through
# bash-completion's own functions: completion.sh COMPLETION_FILE TOOL DATA_DIR
#
# Every option of --help must complete, and no other; an option that takes a value must not be
# offered options in its place (so that an option added to the tool without its place in the
# completion fails here); the values of --syntax, --vectors, --list-types, --register and
# --device, and file and folder names where an option takes one.
set -uo pipefail
completion=$1 cli=$2 data=$3
export LC_ALL=C
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion || { echo "FAIL: no bash-completion" >&2; exit 1; }
# shellcheck disable=SC1090
source "$completion"
[ "$(complete -p quorvane-cli)" = "complete -F _quorvane_cli quorvane-cli" ] ||
  { echo "FAIL: the file registers no completion for quorvane-cli" >&2; exit 1; }

# candidates LINE: what Tab at the end of LINE offers, sorted, one a line. The words are the
# line's blank-separated words, with an empty one where the line ends in a blank.
candidates() {
  local line=$1
  local -a COMP_WORDS
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  local COMP_LINE=$line COMP_POINT=${#line} COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quorvane_cli "$cli" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort
}

# expect LINE CANDIDATE...: Tab at the end of LINE offers exactly these.
expect() {
  local line=$1
  shift
  local want got
  want=$(printf '%s\n' "$@" | sed '/^$/d' | sort)
  got=$(candidates "$line")
  [ "$got" = "$want" ] || fail "'$line' offers [$(echo $got)], not [$(echo $want)]"
}

cd "$tmp" || exit 1
"$cli" --help >help.txt

# The options: every one of --help, by its first letters and whole, and together no other.
sed -nE 's/^ +(-[A-Za-z], )?(--[a-z][a-z-]*).*/\2/p' help.txt | sort -u >long.txt
[ "$(wc -l <long.txt)" -ge 10 ] || { echo "FAIL: too few options found in --help" >&2; exit 1; }
while read -r option; do
  candidates "quorvane-cli ${option:0:5}" | grep -qx -- "$option" ||
    fail "'${option:0:5}' does not complete to $option"
  candidates "quorvane-cli --header m8def.inc $option" | grep -qx -- "$option" ||
    fail "$option does not complete after another option's value"
done <long.txt
candidates "quorvane-cli --" >offered.txt
diff -u --label --help --label completion long.txt offered.txt || fail "'--' offers other options than --help lists"

# An option that takes a value (its argument in capitals in --help) is offered no option as
# its value: the completion knows what it takes.
sed -nE 's/^ +(-[A-Za-z], )?(--[a-z][a-z-]*) [A-Z]+ .*/\2/p' help.txt >valued.txt
[ -s valued.txt ] || fail "no option with a value found in --help"
while read -r option; do
  [ -z "$(candidates "quorvane-cli $option --")" ] ||
    fail "$option is offered options as its value: the completion does not know what it takes"
done <valued.txt

# The values.
expect "quorvane-cli --syntax " avrasm gnu
expect "quorvane-cli --syntax g" gnu
expect "quorvane-cli --syntax=a" avrasm
expect "quorvane-cli --header m8def.inc --vectors " table header
expect "quorvane-cli --vectors=h" header
expect "quorvane-cli --register r3" R3 R30 R31
families=(ATXMEGA ATMEGA ATTINY AT90CAN AT90USB AT86RF AT90S)
expect "quorvane-cli --list-types " "${families[@]}"
expect "quorvane-cli --list-types at90" AT90CAN AT90USB AT90S
for family in "${families[@]}"; do
  [ -n "$("$cli" --list-types "$family")" ] || fail "the tool lists no type of the family $family"
done
expect "quorvane-cli --register-name "
expect "quorvane-cli --header m8def.inc -- "

# The devices of --list-devices, in any letter case, from the include folders on the line.
"$cli" --list-devices | cut -f1 | sort >devices.txt
grep -i '^atmega32' devices.txt >want.txt
[ -s want.txt ] || fail "--list-devices names no ATmega32 device"
candidates "quorvane-cli --device atmega32" | diff -u --label devices --label completion want.txt - ||
  fail "--device atmega32 does not offer the devices of --list-devices"
# A header of a device that the default folder lacks, named as --device looks for it.
mkdir headers && cp "$data/avr8x-da28.inc" headers/avr32da28def.inc
"$cli" --include-dir headers --list-devices | cut -f1 | grep -i '^avr32da' >want.txt
grep -qx AVR32DA28 want.txt || fail "--list-devices does not list the header of headers/"
{ grep -i '^avr32da' devices.txt || true; } | diff -u --label devices --label completion - \
  <(candidates "quorvane-cli --device avr32da") || fail "--device avr32da offers other devices"
for line in "quorvane-cli -I headers --device avr32da" "quorvane-cli -Iheaders --device AVR32DA" \
  "quorvane-cli --include-dir=headers --device avr32da"; do
  candidates "$line" | diff -u --label devices --label completion want.txt - ||
    fail "'$line' does not offer the devices of the folder on the line"
done

# File names, and folder names alone for the folders.
mkdir proj && : >m8def.inc && : >frame.asm
expect "quorvane-cli --header m8" m8def.inc
expect "quorvane-cli --header m8def.inc -o fr" frame.asm
expect "quorvane-cli --output=fr" frame.asm
expect "quorvane-cli --header m8def.inc --project p" proj
expect "quorvane-cli --project " headers proj
expect "quorvane-cli -I pr" proj

[ "$failures" -eq 0 ] || exit 1
echo "PASS: quorvane-cli completes its $(wc -l <long.txt) options and their values"
