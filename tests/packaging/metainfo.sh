#!/usr/bin/env bash
# The AppStream metainfo against the rest of the source tree: metainfo.sh SOURCE_DIR VERSION
#
# Its screenshots are the README's pictures, its newest release is the project's version, and
# its project licence is the one LICENSE holds and the README names. (appstreamcli validates
# the file itself, in its own test.)
set -euo pipefail
source=$1 version=$2
metainfo=$source/packaging/org.quorvane.Quorvane.metainfo.xml
readme=$source/README.md

fail() { echo "FAIL: $*" >&2; exit 1; }

# The text of each element NAME that stands on a line of its own.
elements() { sed -nE "s|^ *<$1( [^>]*)?>([^<]*)</$1>$|\\2|p" "$metainfo"; }

images=$(elements image)
[ -n "$images" ] || fail "the metainfo shows no screenshot"
for url in $images; do
  name=docs/${url##*/docs/}
  [ "$name" != "docs/$url" ] || fail "the screenshot $url is not one of docs/"
  file -b "$source/$name" | grep -q '^PNG image data' || fail "$name: $(file -b "$source/$name")"
  grep -qF "]($name)" "$readme" || fail "the README does not show $name"
done
# Every picture the README shows is a screenshot of the metainfo.
for name in $(grep -oE '\]\(docs/[^)]+\.png\)' "$readme" | sed -E 's/^\]\((.*)\)$/\1/'); do
  grep -qF "/$name</image>" "$metainfo" || fail "the README shows $name, the metainfo does not"
done

newest=$(sed -nE 's|^ *<release version="([^"]+)" date="([0-9]{4}-[0-9]{2}-[0-9]{2})".*|\1|p' \
  "$metainfo" | head -n 1)
[ "$newest" = "$version" ] ||
  fail "the newest release of the metainfo is '$newest', the project's version is $version"

licence=$(elements project_license)
[ "$licence" = MIT ] || fail "project_license is '$licence'"
[ "$(head -n 1 "$source/LICENSE")" = "MIT License" ] || fail "LICENSE is not the MIT licence"
grep -qF "SPDX-License-Identifier: $licence" "$readme" || fail "the README does not name $licence"
echo "PASS: the metainfo's screenshots, release and licence match the source tree"
