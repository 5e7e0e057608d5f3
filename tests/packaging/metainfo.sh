#!/usr/bin/env bash
# The AppStream metainfo against the rest of the source tree: metainfo.sh SOURCE_DIR VERSION
#
# It gives no web address (the project has none), its newest release is the project's version,
# and its project licence is the one LICENSE holds and the README names; the README's pictures
# are PNG files of docs/. (appstreamcli validates the file itself, in its own test.)
set -euo pipefail
source=$1 version=$2
metainfo=$source/packaging/org.quorvane.Quorvane.metainfo.xml
readme=$source/README.md

fail() { echo "FAIL: $*" >&2; exit 1; }

# The text of each element NAME that stands on a line of its own.
elements() { sed -nE "s|^ *<$1( [^>]*)?>([^<]*)</$1>$|\\2|p" "$metainfo"; }

# The project has no web site: any web address (a screenshot's, a homepage's) would lead nowhere.
# The README's pictures stay in docs/ of the source tree.
if addresses=$(grep -v '^ *<?xml' "$metainfo" | grep -oE '[a-z]+://[^<" ]+'); then
  fail "the metainfo gives web addresses, and the project has none: $addresses"
fi
for name in $(grep -oE '\]\(docs/[^)]+\.png\)' "$readme" | sed -E 's/^\]\((.*)\)$/\1/'); do
  file -b "$source/$name" | grep -q '^PNG image data' || fail "the README shows $name: $(file -b "$source/$name")"
done

newest=$(sed -nE 's|^ *<release version="([^"]+)" date="([0-9]{4}-[0-9]{2}-[0-9]{2})".*|\1|p' \
  "$metainfo" | head -n 1)
[ "$newest" = "$version" ] ||
  fail "the newest release of the metainfo is '$newest', the project's version is $version"

licence=$(elements project_license)
[ "$licence" = MIT ] || fail "project_license is '$licence'"
[ "$(head -n 1 "$source/LICENSE")" = "MIT License" ] || fail "LICENSE is not the MIT licence"
grep -qF "SPDX-License-Identifier: $licence" "$readme" || fail "the README does not name $licence"
echo "PASS: the metainfo's addresses, release and licence match the source tree"
