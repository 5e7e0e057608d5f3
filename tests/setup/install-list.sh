#!/usr/bin/env bash
# Every header that the build includes from outside the tree comes from a package that the
# set-up installs: one in scripts/common.sh's list, or one that those pull in. Otherwise the
# build passes here, where someone installed that package by hand, and fails on a fresh machine.
#   install-list.sh SOURCE_DIR BUILD_DIR
#
# The headers are the compiler's own dependency lists, as ninja keeps them; dpkg names each one's
# package, and apt-cache gives what the list's packages depend on, as an install without
# recommends takes it.
set -euo pipefail
source=$(realpath "$1") build=$(realpath "$2")

[ -f "$build/.ninja_deps" ] || { echo "FAIL: $build has no ninja dependency log (build it first, with Ninja)"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The headers from outside the source and the build tree.
ninja -C "$build" -t deps | awk '/^    \//{print $1}' | sort -u |
  grep -v -e "^$source/" -e "^$build/" |
  # An older build's entry for a file that is gone is no include of this build.
  while read -r header; do [ ! -e "$header" ] || echo "$header"; done >"$tmp/headers"
[ -s "$tmp/headers" ] || { echo "FAIL: the dependency log names no outside header; was the tree built?"; exit 1; }

# The packages that the set-up installs, and all that they pull in.
# shellcheck source=../../scripts/common.sh
source "$source/scripts/common.sh"
printf '%s\n' "${QUORVANE_PACKAGES[@]}" >"$tmp/list"
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances "${QUORVANE_PACKAGES[@]}" 2>/dev/null |
  sed -E 's/^ *(\|?(Pre)?Depends: )?//; s/[<>]//g; s/:.*//' | grep -v '^$' | sort -u >"$tmp/closure"
grep -qx "${QUORVANE_PACKAGES[0]}" "$tmp/closure" || { echo "FAIL: apt-cache gave no dependencies"; exit 1; }

# Each header's package: dpkg knows a file by the path its package installed, which may be the
# one behind a link.
xargs -r -d '\n' dpkg -S <"$tmp/headers" >"$tmp/owners" 2>/dev/null || true
sed -E 's/^[^:]+(:[^:]+)?: //' "$tmp/owners" | sort -u >"$tmp/owned"
comm -23 "$tmp/headers" "$tmp/owned" | while read -r header; do
  real=$(realpath "$header")
  owner=$(dpkg -S "$real" 2>/dev/null | head -n 1) || owner=
  if [ -n "$owner" ]; then echo "${owner%%: *}: $header"; else echo "(no package): $header"; fi
done >>"$tmp/owners"

# A header passes when one of the packages that own it is installed by the set-up.
awk -v closure="$tmp/closure" '
  BEGIN { while ((getline name <closure) > 0) installed[name] = 1 }
  {
    split($0, parts, ": "); header = substr($0, length(parts[1]) + 3)
    n = split(parts[1], owners, ", *")
    for (i = 1; i <= n; i++) { sub(/:.*/, "", owners[i]); ok[header] = ok[header] || (owners[i] in installed) }
    before = (header in named) ? named[header] ", " : ""
    named[header] = before parts[1]
  }
  END {
    for (header in named) {
      if (ok[header]) { passed++; continue }
      if (named[header] == "(no package)") print "FAIL: " header " belongs to no Debian package"
      else print "FAIL: " header " is in " named[header] ", which the set-up does not install (scripts/common.sh)"
      failed++
    }
    if (failed) exit 1
    print "PASS: the " passed " outside headers come from packages that the set-up installs"
  }' "$tmp/owners" | sort
