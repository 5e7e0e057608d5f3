#!/usr/bin/env bash
# The Debian package as a user's system meets it: package.sh BUILD_DIR SOURCE_DIR AVRA_DIR
#
# Builds the .deb from BUILD_DIR with cpack into a scratch folder, reads its control fields,
# unpacks it with dpkg -x into a scratch root, and checks what a user gets: the declared
# dependencies cover every library the programs load, the installed files (both manual pages,
# the tool's bash completion, the licence) are where the desktop and the manual look for them, the installed window
# program shows its window, with its icon, on a virtual display, and the installed
# quorvane-cli runs and writes the frame from avra's ATmega8 header.
set -euo pipefail
build=$1 source=$2 avra=$3
export LC_ALL=C
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack -G DEB failed"; }
shopt -s nullglob
debs=("$tmp"/out/*.deb)
shopt -u nullglob
[ ${#debs[@]} -eq 1 ] || fail "cpack made ${#debs[@]} packages, not one"
deb=${debs[0]}
dpkg-deb -x "$deb" "$root"

field() { dpkg-deb -f "$deb" "$1"; }
# The names of a relation field, without versions and alternatives' bars.
names() { field "$1" | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/ //g' | sed '/^$/d'; }

[ "$(field Package)" = quorvane ] || fail "package name '$(field Package)'"
for recommended in avra gcc-avr avr-libc; do
  names Recommends | grep -qx "$recommended" ||
    fail "$recommended is not recommended: '$(field Recommends)'"
done
! names Depends | grep -qx avra || fail "avra is a hard dependency: '$(field Depends)'"
# The window's faces come with the window program; a package of the tool alone needs none.
for face in fonts-dejavu-extra fonts-liberation2; do
  if [ -e "$root/usr/bin/quorvane" ]; then
    names Depends | grep -qx "$face" || fail "the window's face $face is not a dependency: '$(field Depends)'"
  else
    ! names Depends | grep -qx "$face" || fail "the tool alone depends on the face $face: '$(field Depends)'"
  fi
done

# The Debian package that ships the file of a library, as ldd found it. On a merged /usr the
# same file is known to dpkg under /lib or /usr/lib, as a link or by its real name.
owner() {
  local path=$1 candidate
  for candidate in "$path" "${path#/usr}" "/usr$path" "$(readlink -f "$path")"; do
    dpkg-query -S "$candidate" 2>/dev/null | sed -E 's/:.*//; s/, /\n/g' | head -n 1 && return 0
  done
  return 1
}

programs=()
for program in "$root"/usr/bin/*; do
  programs+=("$(basename "$program")")
  [ -x "$program" ] || fail "$program is not executable"
  # A run path into the build tree would make the program work only while that tree exists.
  if readelf -d "$program" | grep -E 'RPATH|RUNPATH'; then fail "$program carries a run path"; fi
  ldd "$program" >"$tmp/ldd"
  ! grep 'not found' "$tmp/ldd" || fail "$program needs a library that is not installed"
  for soname in $(readelf -d "$program" | sed -nE 's/.*\(NEEDED\).*\[(.*)\]/\1/p'); do
    # The dynamic loader itself stands in ldd's list by its path, without "=>".
    path=$(awk -v so="$soname" '($1 == so && $2 == "=>") { print $3 }
                                 $1 ~ ("/" so "$") { print $1 }' "$tmp/ldd" | head -n 1)
    [ -n "$path" ] || fail "ldd does not resolve $soname of $program"
    pkg=$(owner "$path") || fail "no Debian package ships $path ($soname of $program)"
    names Depends | grep -qx "$pkg" ||
      fail "$(basename "$program") needs $soname from $pkg, which Depends lacks: '$(field Depends)'"
  done
done
printf '%s\n' "${programs[@]}" | grep -qx quorvane-cli || fail "no usr/bin/quorvane-cli"

# Each program's manual page, compressed, holding the page of the source tree.
for program in "${programs[@]}"; do
  page=$root/usr/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "no manual page $page for $program"
  zcat "$page" | cmp - "$source/packaging/$program.1" ||
    fail "the installed manual page of $program is not packaging/$program.1"
done

# The tool's bash completion, where bash-completion looks for it by the command's name.
completion=$root/usr/share/bash-completion/completions/quorvane-cli
[ -f "$completion" ] || fail "no bash completion at /usr/share/bash-completion/completions/quorvane-cli"
cmp "$completion" "$source/packaging/quorvane-cli.bash-completion" ||
  fail "the installed bash completion is not packaging/quorvane-cli.bash-completion"

# The licence, as Debian's machine-readable copyright file: the format's header, the holder
# and the text of LICENSE, under the licence's SPDX id.
copyright=$root/usr/share/doc/quorvane/copyright
[ -f "$copyright" ] || fail "no licence at /usr/share/doc/quorvane/copyright"
head -n 1 "$copyright" | grep -qE '^Format: https?://.*/copyright-format/1\.0/?$' ||
  fail "the copyright file does not start with its format: $(head -n 1 "$copyright")"
holder=$(sed -nE 's/^Copyright \(c\) (.*)$/\1/p' "$source/LICENSE")
grep -qx "Copyright: $holder" "$copyright" || fail "the copyright file does not name $holder"
[ "$(grep -c '^License: MIT$' "$copyright")" -eq 2 ] ||
  fail "the copyright file does not put all files under MIT and give its text"
# The text: the stand-alone License paragraph, each line indented by one blank, " ." for an
# empty one; LICENSE's text is what follows its copyright line.
sed -n '/^License: MIT$/h; //!H; ${x; p}' "$copyright" | sed '1d; s/^ //; s/^\.$//' >"$tmp/text"
sed '1,/^Copyright (c)/d' "$source/LICENSE" | sed '/./,$!d' | cmp - "$tmp/text" ||
  fail "the copyright file's licence text is not that of LICENSE"

# The desktop files come with the window program, and only with it.
app_id=org.quorvane.Quorvane
share=$root/usr/share
if printf '%s\n' "${programs[@]}" | grep -qx quorvane; then
  entry=$share/applications/$app_id.desktop
  [ -f "$entry" ] || fail "no desktop entry $entry"
  exec_name=$(sed -nE 's/^Exec=([^ ]+).*/\1/p' "$entry")
  [ -x "$root/usr/bin/$exec_name" ] || fail "the desktop entry starts '$exec_name', which is not installed"
  icon=$(sed -nE 's/^Icon=(.*)/\1/p' "$entry")
  for size in 48 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$icon.png
    file -b "$png" | grep -q "PNG image data, $size x $size" || fail "$png: $(file -b "$png")"
  done
  svg=$share/icons/hicolor/scalable/apps/$icon.svg
  file -b "$svg" | grep -q "SVG" || fail "$svg: $(file -b "$svg")"
  # Finds a metainfo file whose launchable names no installed desktop entry, among others.
  appstreamcli validate-tree --no-net "$root" >"$tmp/tree.log" 2>&1 ||
    { cat "$tmp/tree.log"; fail "appstreamcli does not accept the installed tree"; }
  # The installed window program, on a virtual display, shows its main window, with its icon
  # in the sizes that the program carries (the icons of the scratch root are no theme's). The
  # icon comes after the first paint, so the property is read until it holds both sizes.
  bash "$source/tests/e2e/on-xvfb.sh" bash -c '
    "$1" & app=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Quorvane\$" | head -n 1)
    found=1
    if [ -n "$window" ]; then
      for _ in $(seq 300); do
        # xprop shows 250000 bytes of a property unless told more; the 256 pixel icon is larger.
        xprop -id "$window" -notype -len 1000000 _NET_WM_ICON >"$2" 2>&1 || true
        if grep -q "Icon (48 x 48)" "$2" && grep -q "Icon (256 x 256)" "$2"; then break; fi
        sleep 0.1
      done
      found=0
    fi
    kill "$app" 2>/dev/null || found=1
    wait "$app" 2>/dev/null
    exit $found' _ "$root/usr/bin/$exec_name" "$tmp/icon" >"$tmp/window.log" 2>&1 ||
    { cat "$tmp/window.log"; fail "the installed window program shows no main window"; }
  for size in 48 256; do
    grep -q "Icon ($size x $size)" "$tmp/icon" ||
      fail "the window shows no $size pixel icon: $(head -c 300 "$tmp/icon")"
  done
else
  [ ! -e "$share/applications" ] || fail "a desktop entry without the window program"
  [ ! -e "$share/metainfo" ] || fail "metainfo without the window program"
fi

# The installed tool, run from the scratch root.
cli=$root/usr/bin/quorvane-cli
"$cli" --version >"$tmp/version"
[ "$(head -n 1 "$tmp/version")" = "quorvane-cli $(field Version)" ] ||
  fail "--version says '$(cat "$tmp/version")', the package is $(field Version)"
"$cli" --header "$avra/m8def.inc" >"$tmp/frame.asm"
grep -qx $'.INCLUDE "m8def.inc" ; Header for ATMEGA8\r' "$tmp/frame.asm" ||
  fail "the frame does not include m8def.inc for the ATMEGA8"
grep -qx $'; End of source code\r' "$tmp/frame.asm" || fail "the frame is cut short"
"$build/cli/quorvane-cli" --header "$avra/m8def.inc" | cmp - "$tmp/frame.asm" ||
  fail "the installed tool writes another frame than the built one"
echo "PASS: $(basename "$deb") installs and its tool runs"
