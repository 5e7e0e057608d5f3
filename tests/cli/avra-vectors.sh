#!/usr/bin/env bash
# Every avra header's frame in header mode, checked by avra itself: avra-vectors.sh TOOL AVRA_DIR
#
# For each "*def.inc": when avra assembles the table frame, it must assemble the header-mode
# frame too. In that frame each "reti ; Int vector n" line must stand at the word address n × W
# in avra's listing, each name on it must have that address as its value in avra's map, and
# when the header defines INT_VECTORS_SIZE (also read from the map), N + 1 = INT_VECTORS_SIZE / W.
set -euo pipefail
cli=$1 avra_dir=$2
export LC_ALL=C
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v avra >/dev/null || fail "avra is not installed"

assembles() { # assembles NAME.asm: avra without errors, listing NAME.lst and map NAME.map
  (cd "$tmp" && avra -I "$avra_dir" -l "$1.lst" -m "$1.map" "$1.asm" >"$1.log" 2>&1) &&
    grep -q "Assembly complete with no errors" "$tmp/$1.log"
}

headers=0 assembled=0 named=0
for header in "$avra_dir"/*def.inc; do
  name=$(basename "$header" .inc)
  headers=$((headers + 1))
  "$cli" --quiet --header "$header" -o "$tmp/table.asm"
  "$cli" --quiet --header "$header" --vectors header -o "$tmp/vectors.asm"
  assembles table || continue # a header avra itself refuses (see the README)
  assembles vectors || { cat "$tmp/vectors.log" >&2; fail "$name: avra refused the header-mode frame"; }
  assembled=$((assembled + 1))
  # W from the reset vector, the vector lines with their addresses from the listing.
  if grep -q $'^\tjmp Main ; Reset vector' "$tmp/vectors.asm"; then width=2; else width=1; fi
  awk -v width="$width" -v name="$name" -v map="$tmp/vectors.map" '
    function hex(text,    i, sum) {
      for (i = 1; i <= length(text); i++)
        sum = sum * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
      return sum
    }
    BEGIN { # the map: name, segment, hex value, decimal value
      while ((getline line < map) > 0) {
        k = split(line, f)
        if (k >= 4) value[f[1]] = f[k] + 0
      }
    }
    /^C:[0-9a-f]+ [0-9a-f]+ +\treti ; Int vector / {
      address = hex(substr($1, 3))
      n = $7; sub(/:$/, "", n)
      count++
      if (n != count || address != n * width) {
        printf "%s: vector %s at address %d, not %d\n", name, n, address, n * width; bad = 1
      }
      rest = $0; sub(/^C:[^\t]*\treti ; Int vector [0-9]+/, "", rest)
      if (index(rest, ": ") == 1) {
        names = substr(rest, 3); sub(/, .*$/, "", names)
        k = split(names, list, " / ")
        for (i = 1; i <= k; i++) {
          if (!(list[i] in value)) { printf "%s: %s is not in the map\n", name, list[i]; bad = 1 }
          else if (value[list[i]] != address) {
            printf "%s: %s = %d, written at vector %s (address %d)\n", name, list[i],
                   value[list[i]], n, address; bad = 1
          }
          named++
        }
      }
    }
    END {
      if ("INT_VECTORS_SIZE" in value && count + 1 != int(value["INT_VECTORS_SIZE"] / width)) {
        printf "%s: %d vectors + 1, INT_VECTORS_SIZE %d / %d\n", name, count,
               value["INT_VECTORS_SIZE"], width; bad = 1
      }
      print named > "/dev/stderr"
      exit bad
    }' "$tmp/vectors.lst" 2>"$tmp/named" || fail "$name: the header-mode vector table is not where avra puts its names"
  named=$((named + $(cat "$tmp/named")))
done
[ "$headers" -gt 0 ] || fail "no headers in $avra_dir"
[ "$named" -gt 0 ] || fail "no named vector was checked"
echo "PASS: $assembled of $headers headers assemble in both modes; $named named vectors stand at their addresses"
