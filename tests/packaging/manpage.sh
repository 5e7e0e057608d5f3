#!/usr/bin/env bash
# The manual page of quorvane-cli against its --help: manpage.sh MANPAGE TOOL [FAULT]
#
# Without FAULT: the options of the page's OPTIONS section, as groff renders them, must be
# those of --help, each with the same short and long spelling and the same argument name,
# and groff must render the page without a warning.
# With FAULT: the same comparison on a copy of the page or of the help with that one fault
# put in must fail; this shows that the comparison sees such a fault at all.
set -euo pipefail
manpage=$1 cli=$2 fault=${3:-}
export LC_ALL=C
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The option column of --help: lines indented by a few blanks that begin with a dash, up to
# the first run of two blanks (where the explanation starts).
help_options() {
  sed -nE '/^ {1,6}-/{s/^ +//; s/  .*//; p}' "$1" | sort
}

# The tags of the OPTIONS section: the rendered page indents them by seven blanks and their
# explanations by more. A wide line keeps every tag on one line.
man_options() {
  groff -man -Tascii -P-cbou -rLL=250n "$1" |
    sed -n '/^OPTIONS$/,/^[A-Z]/p' | sed -nE '/^ {7}-/{s/^ +//; s/ +$//; p}' | sort
}

# compare MANPAGE HELPFILE: prints the difference and fails when the option lists differ.
compare() {
  man_options "$1" >"$tmp/man.list"
  help_options "$2" >"$tmp/help.list"
  [ -s "$tmp/help.list" ] || fail "no options found in --help"
  [ -s "$tmp/man.list" ] || fail "no options found in the OPTIONS section of $1"
  diff -u --label "manual page" --label "--help" "$tmp/man.list" "$tmp/help.list"
}

"$cli" --help >"$tmp/help"
cp "$manpage" "$tmp/page.1"

if [ -z "$fault" ]; then
  groff -man -ww -z "$manpage" 2>"$tmp/warnings"
  [ ! -s "$tmp/warnings" ] || fail "groff warns about $manpage: $(cat "$tmp/warnings")"
  compare "$tmp/page.1" "$tmp/help" || fail "the options of $manpage differ from --help"
  echo "PASS: the manual page lists the options of --help"
  exit 0
fi

# Each fault as a sed program and the file it changes.
case $fault in
undocumented-option) # the tool gained an option the page does not describe
  target=help script='/^  -h, --help/i\      --verbose              say more' ;;
dropped-option) # the page lost one
  target=page script='/^\\fB\\-\\-no\\-interrupts\\fR$/d' ;;
extra-option) # the page describes one the tool does not have
  target=page script='/^\.SS Output$/a\.TP\n\\fB\\-\\-verbose\\fR\nSay more.' ;;
renamed-argument)
  target=page script='s/^\\fB\\-\\-header\\fR \\fIFILE\\fR$/\\fB\\-\\-header\\fR \\fIPATH\\fR/' ;;
lost-short-form)
  target=page script='s/^\\fB\\-I\\fR, //' ;;
optional-argument-made-required)
  target=page script='s/^\(\\fB\\-\\-list\\-types\\fR\) \[\(\\fIFAMILY\\fR\)\]$/\1 \2/' ;;
*) fail "unknown fault $fault" ;;
esac

file=$tmp/page.1
[ "$target" = page ] || file=$tmp/help
cp "$file" "$tmp/before"
sed -i -e "$script" "$file"
# A fault that no longer applies to the page would make this case pass without testing.
! cmp -s "$tmp/before" "$file" || fail "the fault $fault changes nothing: update its sed program"
if compare "$tmp/page.1" "$tmp/help"; then
  fail "the comparison did not notice the fault $fault"
fi
echo "PASS: the comparison notices $fault"
