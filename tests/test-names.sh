#!/usr/bin/env bash
# The names of the suite's tests, as ctest lists them: test-names.sh BUILD_DIR
#
# A run's lines stay under 120 columns: ctest pads every name to the longest one and adds 47
# columns of counters, dots and time, so no name may be longer than 72 characters. A name holds
# letters, digits and "_./-" alone: a case of a table is named after its row, never after its
# parameter as GoogleTest prints it (bytes, quotes, blanks), which may change from build to build.
set -uo pipefail
build=$1
export LC_ALL=C
names=$(ctest --test-dir "$build" -N | sed -nE 's/^ *Test +#[0-9]+: //p')
[ -n "$names" ] || { echo "FAIL: ctest lists no test in $build" >&2; exit 1; }
status=0
long=$(awk 'length > 72 { print length ": " $0 }' <<<"$names")
[ -z "$long" ] || { printf 'FAIL: names longer than 72 characters:\n%s\n' "$long" >&2; status=1; }
odd=$(grep -v '^[A-Za-z0-9_./-]*$' <<<"$names")
[ -z "$odd" ] || { printf 'FAIL: names with other characters:\n%s\n' "$odd" >&2; status=1; }
[ "$status" -eq 0 ] && echo "PASS: $(wc -l <<<"$names") test names, none longer than 72 characters"
exit "$status"
