#!/usr/bin/env bash
# Checks of the built quorvane-cli as scripts use it: smoke.sh CHECK TOOL AVRA_DIR
set -euo pipefail
check=$1 cli=$2 avra=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# expect_status STATUS PATTERN ARGS...: the exit status, and PATTERN in standard error
# (PATTERN "" asks for an empty standard error)
expect_status() {
  local want=$1 pattern=$2 got=0; shift 2
  "$cli" "$@" >"$tmp/out" 2>"$tmp/err" || got=$?
  [ "$got" -eq "$want" ] || fail "$* exited $got, not $want: $(cat "$tmp/err")"
  if [ -z "$pattern" ]; then
    [ ! -s "$tmp/err" ] || fail "$*: wrote on standard error: $(cat "$tmp/err")"
  else
    grep -qF -- "$pattern" "$tmp/err" || fail "$*: no '$pattern' in: $(cat "$tmp/err")"
  fi
  [ "$want" -eq 0 ] || [ ! -s "$tmp/out" ] || fail "$*: printed a frame although it failed"
}

case $check in
help)
  "$cli" --help >"$tmp/out"
  grep -q '^Usage: quorvane-cli' "$tmp/out" || fail "no usage line"
  # Each option where an entry of the list starts, so that --register-name does not stand in
  # for --register, nor --output-pins for --output.
  for option in --header --device --include-dir --register-name --register --no-interrupts \
                --output-pins --vectors --syntax --output --project --force --list-types --help \
                --version; do
    grep -Eq -- "^ +(-[[:alpha:]], )?$option( |\$)" "$tmp/out" || fail "--help does not list $option"
  done
  # The example's command, run on avra's header, writes the lines that the help shows.
  example=$(sed -nE "s|^Example: quorvane-cli --header $avra/([a-z0-9]+def\\.inc) (.*)\$|\\1 \\2|p" "$tmp/out")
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
  "$cli" --version >"$tmp/version"
  head -n 1 "$tmp/version" | grep -Eqx 'quorvane-cli [0-9]+\.[0-9]+\.[0-9]+' || fail "version line"
  # the GNU form: a copyright line and the licence after the version
  grep -Eqx 'Copyright \(C\) [0-9]{4} The Quorvane developers' "$tmp/version" || fail "no copyright"
  grep -q '^License MIT' "$tmp/version" || fail "no licence" ;;
usage-errors)
  expect_status 2 "unknown option --frobnicate" --frobnicate
  expect_status 2 "needs a value" --header
  expect_status 2 'unknown device "ATMEGA9"' --device ATMEGA9
  expect_status 2 '"B8"' --output-pins B8
  expect_status 2 "unknown option --head" --head "$avra/m8def.inc" ;;
file-errors)
  expect_status 1 "Cannot open \"$tmp/none.inc\": No such file or directory" --header "$tmp/none.inc"
  expect_status 1 "Cannot read \"$tmp\": Is a directory" --header "$tmp"
  # A type that neither the folder nor avr-libc describes.
  expect_status 1 "Cannot find \"usb64def.inc\": not in $tmp, and avr-libc has no AT90USB64" \
    --device AT90USB64 -I "$tmp"
  expect_status 1 "Cannot open \"$tmp/no/x.asm\": No such file or directory" --device ATtiny13 \
    -o "$tmp/no/x.asm" ;;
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
  "$cli" --device ATtiny13 -o /dev/null
  [ -c /dev/null ] || fail "/dev/null was replaced" ;;
assembles)
  "$cli" --header "$avra/m8def.inc" --output-pins B0,B1 -o "$tmp/frame.asm"
  (cd "$tmp" && avra -I "$avra" frame.asm >"$tmp/avra.log" 2>&1) || { cat "$tmp/avra.log"; fail "avra refused the frame"; }
  grep -q "Assembly complete with no errors" "$tmp/avra.log" || { cat "$tmp/avra.log"; fail "avra reported errors"; }
  [ -s "$tmp/frame.hex" ] || fail "avra wrote no hex file" ;;
no-header)
  # A frame needs a header to include: without one the command line is wrong, whatever else
  # it asks for.
  for args in "" "-o $tmp/frame.asm" "--no-interrupts --output-pins B0" "--quiet"; do
    got=0
    # shellcheck disable=SC2086
    "$cli" $args >"$tmp/out" 2>"$tmp/err" || got=$?
    [ "$got" -eq 2 ] || fail "'$args' without a header exited $got, not 2"
    printf "quorvane-cli: give --header FILE or --device NAME\nTry 'quorvane-cli --help'.\n" |
      cmp -s - "$tmp/err" || fail "'$args' without a header: $(cat "$tmp/err")"
    [ ! -s "$tmp/out" ] || fail "'$args' without a header printed something"
  done
  [ ! -e "$tmp/frame.asm" ] || fail "a frame was written without a header" ;;
standard-streams)
  cd "$tmp"
  "$cli" --header "$avra/m8def.inc" >by-path
  # "-o -" is standard output, not a file named "-"
  expect_status 0 "" --header "$avra/m8def.inc" -o -
  cmp "$tmp/out" by-path || fail "-o - differs from standard output"
  [ ! -e ./- ] || fail "-o - wrote a file named -"
  "$cli" --header "$avra/m8def.inc" -o ./- && cmp ./- by-path || fail "-o ./- is not the file -"
  # "--header -" reads standard input, and the frame includes the type's header file
  cat "$avra/m8def.inc" | "$cli" --header - >from-pipe 2>err
  cmp from-pipe by-path || fail "--header - from a pipe differs from --header FILE"
  [ ! -s err ] || fail "--header - wrote on standard error: $(cat err)"
  "$cli" --header - <"$avra/tn13def.inc" | grep -qxF $'.INCLUDE "tn13def.inc" ; Header for ATTINY13\r' ||
    fail "--header - does not include tn13def.inc"
  # a device that the type table lacks: its name in lower case, and a note that --quiet silences
  printf '.device ATmega328PB\n' | "$cli" --header - >unknown 2>err
  grep -qxF $'.INCLUDE "atmega328pbdef.inc" ; Header for ATMEGA328PB\r' unknown ||
    fail "no lower-case include for an unknown type"
  grep -qF 'standard input names ATMEGA328PB, which is not in the type table: the frame includes "atmega328pbdef.inc"' err ||
    fail "no note for an unknown type on standard input: $(cat err)"
  printf '.device ATmega328PB\n' | "$cli" --quiet --header - 2>err >/dev/null
  [ ! -s err ] || fail "--quiet kept a note: $(cat err)"
  # nothing that names the device: no frame, status 1, from a file as from standard input
  for source in - /dev/null "$tmp/ls" "$tmp/empty"; do
    cp /bin/ls "$tmp/ls" && : >"$tmp/empty"
    got=0
    printf '; no device line\n' | "$cli" --header "$source" >out 2>err || got=$?
    [ "$got" -eq 1 ] || fail "--header $source without a device line exited $got, not 1"
    name=$source
    [ "$source" != - ] || name="standard input"
    reason="no .DEVICE line"
    [ "$source" != "$tmp/ls" ] || reason="a NUL byte on line 1"
    grep -qxF "quorvane-cli: $name: not a device header ($reason)" err || fail "message: $(cat err)"
    [ ! -s out ] || fail "--header $source without a device line printed a frame"
  done
  # standard input can be read once
  expect_status 2 "standard input can be read only once" --header - --header - </dev/null ;;
outputs-and-pipes)
  cd "$tmp"
  "$cli" --header "$avra/m8def.inc" >by-path
  # an output that is the header, by its name or a link, is refused and the header kept
  cp "$avra/m8def.inc" h.inc && ln -s h.inc link.inc
  for output in h.inc ./link.inc; do
    expect_status 1 "Cannot write \"$output\": it is the header that the frame is made from" \
      --header h.inc -o "$output"
    cmp -s h.inc "$avra/m8def.inc" || fail "-o $output changed the header"
  done
  # and so is the header that --device finds in an include folder
  mkdir inc && cp "$avra/m8def.inc" inc/
  expect_status 1 "Cannot write \"inc/m8def.inc\": it is the header that the frame is made from" \
    --device ATmega8 -I inc -o inc/m8def.inc
  cmp -s inc/m8def.inc "$avra/m8def.inc" || fail "--device ATmega8 -o inc/m8def.inc changed the header"
  got=0
  "$cli" --header - -o h.inc <h.inc 2>err || got=$?
  [ "$got" -eq 1 ] && cmp -s h.inc "$avra/m8def.inc" || fail "--header - <h.inc -o h.inc: $(cat err)"
  # a descriptor and a pipe are written in place
  "$cli" --header "$avra/m8def.inc" -o /dev/stdout | cat >via-stdout
  cmp via-stdout by-path || fail "-o /dev/stdout | cat differs from standard output"
  "$cli" --header "$avra/m8def.inc" -o >(cat >via-pipe)
  for _ in $(seq 50); do cmp -s via-pipe by-path && break; sleep 0.1; done
  cmp via-pipe by-path || fail "-o >(cat) differs from standard output"
  # a header from a pipe or a descriptor is named as standard input is
  "$cli" --header <(cat "$avra/m8def.inc") >from-fd
  cmp from-fd by-path || fail "--header <(cat m8def.inc) differs from --header m8def.inc"
  "$cli" --header /dev/stdin <"$avra/tn13def.inc" | grep -qxF $'.INCLUDE "tn13def.inc" ; Header for ATTINY13\r' ||
    fail "--header /dev/stdin does not include tn13def.inc" ;;
list-families)
  "$cli" --list-types >"$tmp/all"
  [ "$(wc -l <"$tmp/all")" -eq 118 ] || fail "--list-types lists $(wc -l <"$tmp/all") types"
  "$cli" --list-types attiny >"$tmp/tiny"
  [ -s "$tmp/tiny" ] && ! grep -v '^ATTINY' "$tmp/tiny" || fail "--list-types attiny lists others"
  expect_status 2 'not a family of types: "FOO" (write one of ATXMEGA, ATMEGA, ATTINY, AT90CAN, AT90USB, AT86RF, AT90S, or none for every type)' --list-types FOO
  grep -qF "Try 'quorvane-cli --help'." "$tmp/err" || fail "--list-types FOO gives no hint"
  # --help lists the same families
  "$cli" --help | tr -s ' \n' ' ' |
    grep -qF "one family by its prefix (ATXMEGA, ATMEGA, ATTINY, AT90CAN, AT90USB, AT86RF, AT90S)" ||
    fail "--help does not list the families" ;;
notes)
  # notes never change the status or the frame; --quiet silences them
  "$cli" --quiet --header "$avra/m8def.inc" --register R5 --output-pins D5,C0,H3 >"$tmp/quiet"
  expect_status 0 "" --quiet --header "$avra/m8def.inc" --register R5 --output-pins D5,C0,H3
  expect_status 0 "ldi, which takes R16 to R31, not R5" --header "$avra/m8def.inc" --register R5 \
    --output-pins D5,C0,H3
  grep -qF "ATMEGA8 has no port H: the frame sets no direction for its pins" "$tmp/err" ||
    fail "no note for port H: $(cat "$tmp/err")"
  [ "$(wc -l <"$tmp/err")" -eq 2 ] || fail "not two notes: $(cat "$tmp/err")"
  cmp "$tmp/out" "$tmp/quiet" || fail "the notes changed the frame"
  grep -qxF $'\tldi rmp,(1<<DDC0) ; Direction Port C\r' "$tmp/out" || fail "no block for port C"
  grep -qxF $'\tldi rmp,(1<<DDD5) ; Direction Port D\r' "$tmp/out" || fail "no block for port D"
  ! grep -q 'Port H' "$tmp/out" || fail "a block for port H"
  expect_status 0 "" --header "$avra/m8def.inc" --register R16 ;;
gnu)
  # --syntax gnu: a .S frame whose first line builds it, in LF lines; avrasm stays the default
  expect_status 0 "" --syntax gnu --header "$avra/m8def.inc"
  head -n 1 "$tmp/out" | grep -qxF '; Build with: avr-gcc -mmcu=atmega8 -nostartfiles -o main.elf main.S' ||
    fail "no build command: $(head -n 1 "$tmp/out")"
  ! grep -q $'\r' "$tmp/out" || fail "a CR in the GNU frame"
  "$cli" --header "$avra/m8def.inc" >"$tmp/default"
  "$cli" --syntax avrasm --header "$avra/m8def.inc" | cmp -s - "$tmp/default" ||
    fail "--syntax avrasm is not the default frame"
  # A device that avr-libc lacks: on standard output a note names the file the frame needs and
  # how to write it; with -o it is written beside the frame
  printf '.device ATtiny416\n.equ CPU_SPL = 61\n.equ PORTA_DIR = 1024\n' >"$tmp/tn416def.inc"
  expect_status 0 "quorvane-cli: the frame includes tn416def-gnu.inc, the definitions of tn416def.inc in GNU form: give -o DIR/main.S to write it beside the frame" \
    --syntax gnu --header "$tmp/tn416def.inc"
  mkdir "$tmp/prog"
  expect_status 0 "" --quiet --syntax gnu --header "$tmp/tn416def.inc" -o "$tmp/prog/main.S"
  grep -qxF '.equ PORTA_DIR, 1024' "$tmp/prog/tn416def-gnu.inc" || fail "no definitions beside the frame"
  # From standard input the definitions cannot be read a second time: a note says so
  expect_status 0 "which standard input cannot give a second time" \
    --syntax gnu --header - -o "$tmp/prog/stdin.S" <"$tmp/tn416def.inc"
  expect_status 2 'not an assembler syntax: "gas" (write avrasm or gnu)' --syntax gas --header "$avra/m8def.inc" ;;
hostile-captions)
  # Vector captions that would end the frame's comment or carry it into the next line: in both
  # syntaxes the frame assembles, and Main stands where the header's 18 one-word slots put it.
  sed -e 's|^\(\.equ[[:space:]]*INT0addr[^;]*;\).*|\1 ends in a backslash \\|' \
      -e 's|^\(\.equ[[:space:]]*INT1addr[^;]*;\).*|\1 opens /* a comment|' \
      -e 's|^\(\.equ[[:space:]]*OC2addr[^;]*;\).*|\1 closes */ one, /*/ and \\\\|' \
      -e "s|^\\(\\.equ[[:space:]]*OVF2addr[^;]*;\\).*|\\1 $(printf '\001\033')|" \
      "$avra/m8def.inc" >"$tmp/m8def.inc"
  grep -q 'ends in a backslash \\$' "$tmp/m8def.inc" || fail "the hostile header was not made"
  mkdir "$tmp/asm" "$tmp/gnu"
  expect_status 0 "" --quiet --header "$tmp/m8def.inc" --vectors header -o "$tmp/asm/main.asm"
  (cd "$tmp/asm" && avra -I "$tmp" -m main.map main.asm >avra.log 2>&1) ||
    fail "avra: $(grep -m1 rror "$tmp/asm/avra.log")"
  [ "$(grep -c $'^\treti ; Int vector' "$tmp/asm/main.asm")" -eq 18 ] || fail "not 18 vector slots"
  grep -Eiq '^main[[:space:]]+L[[:space:]]+0*13[[:space:]]' "$tmp/asm/main.map" ||
    fail "Main is not at word 19: $(grep -i '^main' "$tmp/asm/main.map")"
  grep -qF $'\treti ; Int vector 1: INT0addr, ends in a backslash\r' "$tmp/asm/main.asm" ||
    fail "the first caption lost more than its backslash"
  ! grep -q $'Int vector 4: OVF2addr, ' "$tmp/asm/main.asm" ||
    fail "a caption of control characters alone was not dropped"
  cp "$tmp/m8def.inc" "$tmp/gnu/"
  expect_status 0 "" --quiet --syntax gnu --header "$tmp/gnu/m8def.inc" --vectors header \
    -o "$tmp/gnu/main.S"
  (cd "$tmp/gnu" && eval "$(sed -n '1s/^; Build with: //p' main.S)" >gcc.log 2>&1) ||
    fail "avr-gcc: $(head -n 3 "$tmp/gnu/gcc.log")"
  [ "$(avr-nm "$tmp/gnu/main.elf" | awk '$3 == "Main" { print $1 }')" = 00000026 ] ||
    fail "Main is not at byte 38 of the GNU frame" ;;
names-and-quoting)
  # A name that no include line or build line can hold is refused; one with blanks or quotes
  # is quoted in the build line, which builds the frame as it stands.
  cp "$avra/m8def.inc" "$tmp/a\"b.inc"
  expect_status 2 'the header'"'"'s file name "a"b.inc" holds a quote or a control character' \
    --header "$tmp/a\"b.inc"
  expect_status 2 'holds a quote or a control character, which its build line cannot name' \
    --header "$avra/m8def.inc" -o "$tmp/$(printf 'line\nbreak.asm')"
  [ ! -e "$tmp/$(printf 'line\nbreak.asm')" ] || fail "a frame was written under a name with a line break"
  mkdir "$tmp/blink"
  for name in "my prog.S" "it's.S" 'a$b.S'; do
    expect_status 0 "" --quiet --syntax gnu --header "$avra/m8def.inc" -o "$tmp/blink/$name"
    (cd "$tmp/blink" && eval "$(sed -n '1s/^; Build with: //p' "$name")") >"$tmp/gcc.log" 2>&1 ||
      fail "$name: its build line fails: $(head -n 2 "$tmp/gcc.log")"
    [ -f "$tmp/blink/${name%.S}.elf" ] || fail "$name: its build line made no ${name%.S}.elf"
  done ;;
gnu-register-names)
  # In GNU syntax the register name is a #define: one that would replace an instruction, an
  # operator, a name of the frame or one of the device's is refused; in avrasm it is a .DEF.
  for name in ldi NOP SPH DDRB SE hi8 pm Loop RAMEND; do
    expect_status 2 "the register name cannot be the GNU frame's #define: $name is" \
      --syntax gnu --header "$avra/m8def.inc" --register-name "$name"
  done
  expect_status 0 "" --quiet --header "$avra/m8def.inc" --register-name DDRB
  mkdir "$tmp/temp"
  expect_status 0 "" --quiet --syntax gnu --header "$avra/m8def.inc" --register-name temp \
    -o "$tmp/temp/main.S"
  (cd "$tmp/temp" && eval "$(sed -n '1s/^; Build with: //p' main.S)") >"$tmp/gcc.log" 2>&1 ||
    fail "a GNU frame with the register name temp does not build: $(head -n 2 "$tmp/gcc.log")" ;;
stdin-project)
  # A project from standard input: the Makefile's INCLUDE is the folder that -I names, and a
  # note says when that folder does not hold the header that the frame includes.
  mkdir "$tmp/empty"
  "$cli" --header - --project "$tmp/p1" -I "$tmp/empty" <"$avra/m8def.inc" 2>"$tmp/err" ||
    fail "--project from standard input: $(cat "$tmp/err")"
  grep -qF "the Makefile looks for m8def.inc in $tmp/empty, which does not hold it" "$tmp/err" ||
    fail "no note of the missing header: $(cat "$tmp/err")"
  "$cli" --header - --project "$tmp/p2" -I "$avra" <"$avra/m8def.inc" 2>"$tmp/err" ||
    fail "--project from standard input: $(cat "$tmp/err")"
  ! grep -q "does not hold it" "$tmp/err" || fail "a note though $avra holds m8def.inc"
  make -C "$tmp/p2" >"$tmp/make.log" 2>&1 || fail "make: $(cat "$tmp/make.log")" ;;
*) fail "unknown check $check" ;;
esac
echo "PASS: $check"
