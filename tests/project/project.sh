#!/usr/bin/env bash
# A project folder as its user makes it: project.sh CHECK TOOL STAND_IN AVRA_DIR
#
#   flash HEADER   --project, then make (from elsewhere, with -C, -n and -j), then make flash to
#                  the loopback STK500v1 stand-in, whose image must be the hex; a wrong part id
#                  must fail; make clean leaves the two files written
#   no-part        a device that avrdude has no part for: make works, make flash says so
#   sim            make sim runs simavr on the hex; for a core that simavr lacks it says so
#   include-folder a header in a folder whose name the shell and make would take apart
#   gnu HEADER SIGNATURE [updi]
#                  --syntax gnu: avr-gcc builds the project, and the flash holds its hex
set -euo pipefail
export LC_ALL=C
check=$1 cli=$2 stand_in=$3 avra=$4
tmp=$(mktemp -d)
stand_in_pid=
cleanup() {
  [ -z "$stand_in_pid" ] || kill "$stand_in_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The Makefile's variables come from the command line in these checks, never from the
# environment that runs the tests.
unset PART PROGRAMMER PORT MCU F_CPU INCLUDE AVRA AVRDUDE SIMAVR MAKEFLAGS MFLAGS MAKELEVEL

# The chip's three signature bytes, from its header's SIGNATURE_000 to _002: "1e9307".
signature_of() {
  sed -nE 's/^\.equ[[:space:]]+SIGNATURE_00[0-2][[:space:]]*=[[:space:]]*0x([0-9a-fA-F]{2}).*/\1/p' "$1" |
    tr -d '\n'
}

# start_stand_in SIGNATURE IMAGE [byte-addresses]: the stand-in, listening; sets $port.
start_stand_in() {
  rm -f "$tmp/port" "$2"
  "$stand_in" "$1" "$2" "$tmp/port" ${3:+"$3"} &
  stand_in_pid=$!
  for _ in $(seq 100); do
    [ -e "$tmp/port" ] && break
    kill -0 "$stand_in_pid" 2>/dev/null || fail "the stand-in ended before it listened"
    sleep 0.05
  done
  port=$(cat "$tmp/port") || fail "the stand-in names no port"
}

# wait_stand_in: its exit status, once avrdude has closed the connection.
wait_stand_in() {
  local status=0
  wait "$stand_in_pid" || status=$?
  stand_in_pid=
  return "$status"
}

# make_in DIR ARGS...: make -C DIR from another folder, its output in $tmp/make.log.
make_in() {
  local dir=$1; shift
  (cd "$tmp" && make -C "$dir" "$@") >"$tmp/make.log" 2>&1
}

# flash_to_stand_in PROJECT SIGNATURE [updi]: make flash to the stand-in of the chip; it must
# hold the hex, and the unwritten bytes of its last page must be erased. STK500v1 has no chip
# erase for a UPDI part, and avrdude addresses its flash in bytes: a bootloader erases page by
# page, so that part is flashed without an erase (-D), to a stand-in that takes byte addresses.
flash_to_stand_in() {
  local project=$1 signature=$2 size unit= flags=
  if [ "${3:-}" = updi ]; then unit=byte-addresses flags=-D; fi
  objcopy -I ihex -O binary "$project/main.hex" "$tmp/main.bin"
  start_stand_in "$signature" "$tmp/image" "$unit"
  make_in "$project" -j 4 flash PROGRAMMER=arduino "PORT=net:127.0.0.1:$port" \
    "AVRDUDE_FLAGS=$flags" ||
    fail "make flash: $(cat "$tmp/make.log")"
  wait_stand_in || fail "the stand-in failed"
  size=$(stat -c %s "$tmp/main.bin")
  grep -qF "$size bytes of flash verified" "$tmp/make.log" ||
    fail "avrdude verified no $size bytes: $(cat "$tmp/make.log")"
  head -c "$size" "$tmp/image" | cmp - "$tmp/main.bin" || fail "the chip does not hold main.hex"
  [ "$(tail -c +"$((size + 1))" "$tmp/image" | tr -d '\377' | wc -c)" -eq 0 ] ||
    fail "the chip holds more than main.hex"
}

case $check in
flash)
  header=$avra/$5
  project=$tmp/blink
  "$cli" --header "$header" --output-pins B0,B1 --project "$project"
  [ "$(ls -A "$project" | sort | tr '\n' ' ')" = "Makefile main.asm " ] ||
    fail "--project wrote: $(ls -A "$project")"
  "$cli" --header "$header" --output-pins B0,B1 | cmp - "$project/main.asm" ||
    fail "main.asm is not the frame of the same settings"

  # make -n says what it would do, and does nothing
  make_in "$project" -n || fail "make -n: $(cat "$tmp/make.log")"
  grep -qF "avra -I $avra -l main.lst -m main.map main.asm" "$tmp/make.log" ||
    fail "make -n shows no avra command: $(cat "$tmp/make.log")"
  [ "$(ls -A "$project" | wc -l)" -eq 2 ] || fail "make -n made files: $(ls -A "$project")"
  make_in "$project" -n flash || fail "make -n flash: $(cat "$tmp/make.log")"
  part=$(sed -nE 's/^PART = (.+)$/\1/p' "$project/Makefile")
  grep -qF "avrdude -p $part -c usbasp -P usb -U flash:w:main.hex:i" "$tmp/make.log" ||
    fail "make -n flash shows no avrdude command with part $part: $(cat "$tmp/make.log")"

  make_in "$project" -j 4 || fail "make -j 4: $(cat "$tmp/make.log")"
  [ -s "$project/main.hex" ] || fail "make wrote no main.hex"
  for made in main.lst main.map; do
    [ -s "$project/$made" ] || fail "make wrote no $made"
  done
  make_in "$project" || fail "make again: $(cat "$tmp/make.log")"
  grep -q "Nothing to be done" "$tmp/make.log" || fail "make again did work: $(cat "$tmp/make.log")"

  flash_to_stand_in "$project" "$(signature_of "$header")"

  # a part id of another chip: avrdude reads the signature, refuses, and writes nothing
  start_stand_in "$(signature_of "$header")" "$tmp/image"
  if make_in "$project" flash PART=m2560 PROGRAMMER=arduino "PORT=net:127.0.0.1:$port"; then
    fail "make flash with the ATmega2560's part id succeeded"
  fi
  wait_stand_in || fail "the stand-in failed"
  grep -qF "expected signature for ATmega2560" "$tmp/make.log" ||
    fail "avrdude did not refuse the signature: $(cat "$tmp/make.log")"
  [ ! -s "$tmp/image" ] || fail "a flash with the wrong part id wrote the chip"

  make_in "$project" clean || fail "make clean: $(cat "$tmp/make.log")"
  [ "$(ls -A "$project" | sort | tr '\n' ' ')" = "Makefile main.asm " ] ||
    fail "make clean left: $(ls -A "$project")" ;;
no-part)
  "$cli" --header "$avra/m323def.inc" --project "$tmp/p"
  grep -qx 'PART =' "$tmp/p/Makefile" || fail "a part id for the ATmega323: $(grep '^PART' "$tmp/p/Makefile")"
  make_in "$tmp/p" || fail "make: $(cat "$tmp/make.log")"
  if make_in "$tmp/p" flash; then fail "make flash succeeded without a part"; fi
  grep -qxF 'avrdude has no part for ATMEGA323: give make flash PART=... (avrdude -p "?" lists the parts)' \
    "$tmp/make.log" || fail "make flash: $(cat "$tmp/make.log")"
  ! grep -qF -- '-U flash:w:' "$tmp/make.log" || fail "make flash ran avrdude"
  # A part that the installed avrdude does not know stops before the programmer opens; the
  # command line gives one that it knows.
  if make_in "$tmp/p" flash PART=m16hvb; then fail "make flash PART=m16hvb succeeded"; fi
  grep -qxF 'the installed avrdude knows no part m16hvb: give make flash PART=... (avrdude -p "?" lists the parts)' \
    "$tmp/make.log" || fail "make flash PART=m16hvb: $(cat "$tmp/make.log")"
  make_in "$tmp/p" -n flash PART=m32
  grep -qF -- "-p m32 -c usbasp" "$tmp/make.log" || fail "PART= on the command line: $(cat "$tmp/make.log")" ;;
sim)
  # simavr runs until it is stopped: here by timeout, after it has loaded the hex
  "$cli" --header "$avra/m8def.inc" --project "$tmp/p"
  make_in "$tmp/p" || fail "make: $(cat "$tmp/make.log")"
  size=$(objcopy -I ihex -O binary "$tmp/p/main.hex" "$tmp/main.bin" && stat -c %s "$tmp/main.bin")
  if make_in "$tmp/p" sim "SIMAVR=timeout 2 simavr"; then fail "simavr ended by itself"; fi
  grep -qF "Error 124" "$tmp/make.log" || fail "simavr did not run until stopped: $(cat "$tmp/make.log")"
  grep -qF "Load HEX flash 00000000, $size" "$tmp/make.log" ||
    fail "simavr did not load main.hex: $(cat "$tmp/make.log")"
  grep -qF "simavr -m atmega8 -f 1000000 main.hex" "$tmp/make.log" ||
    fail "simavr ran otherwise: $(cat "$tmp/make.log")"
  # the ATmega8515 assembles, and simavr has no core for it
  "$cli" --header "$avra/m8515def.inc" --project "$tmp/q"
  if make_in "$tmp/q" sim; then fail "make sim succeeded for the ATmega8515"; fi
  grep -qxF "simavr has no core atmega8515: make sim cannot run main.hex" "$tmp/make.log" ||
    fail "make sim: $(cat "$tmp/make.log")"
  ! grep -q 'simavr -m' "$tmp/make.log" || fail "make sim ran simavr" ;;
include-folder)
  folder="$tmp/it's \$HOME #1 \\#\\ dir"
  mkdir -p "$folder"
  cp "$avra/tn85def.inc" "$folder/"
  (cd "$folder" && "$cli" --header ./tn85def.inc --project ../p)
  make_in "$tmp/p" || fail "make with the header in '$folder': $(cat "$tmp/make.log")"
  grep -qF -- "-I '$tmp/it'\\''s" "$tmp/make.log" || fail "the include folder: $(cat "$tmp/make.log")"
  [ -s "$tmp/p/main.hex" ] || fail "no main.hex" ;;
gnu)
  # the GNU frame: HEADER SIGNATURE [updi]; where avr-libc lacks the device, the header's
  # definitions in GNU form lie beside it
  header=$5 signature=$6
  project=$tmp/blink
  "$cli" --header "$header" --syntax gnu --output-pins B0,B1 --project "$project"
  mkdir "$tmp/alone"
  "$cli" --header "$header" --syntax gnu --output-pins B0,B1 -o "$tmp/alone/main.S"
  diff -r "$tmp/alone" "$project" -x Makefile || fail "the project's files are not those of -o DIR/main.S"
  make_in "$project" -n || fail "make -n: $(cat "$tmp/make.log")"
  grep -qF "avr-gcc -mmcu=" "$tmp/make.log" || fail "make -n shows no avr-gcc: $(cat "$tmp/make.log")"
  make_in "$project" -j 4 || fail "make -j 4: $(cat "$tmp/make.log")"
  flash_to_stand_in "$project" "$signature" "${7:-}"
  make_in "$project" clean || fail "make clean: $(cat "$tmp/make.log")"
  [ ! -e "$project/main.hex" ] && [ ! -e "$project/main.elf" ] || fail "make clean left: $(ls -A "$project")" ;;
parallel-clean)
  # make -j8 clean all, again and again, always ends with main.hex; the environment's PORT and
  # MCU, which name other things there, do not reach the recipes, and the command line's do.
  "$cli" --device ATmega8 --project "$tmp/p"
  for ((i = 0; i < 50; ++i)); do
    make_in "$tmp/p" -j8 clean all || fail "make -j8 clean all: $(cat "$tmp/make.log")"
    [ -s "$tmp/p/main.hex" ] || fail "make -j8 clean all left no main.hex in run $((i + 1))"
  done
  (cd "$tmp/p" && PORT=/dev/elsewhere PART=x MCU=y make -n flash sim) >"$tmp/make.log" 2>&1
  grep -qF -- "-p m8 -c usbasp -P usb " "$tmp/make.log" || fail "the environment won: $(cat "$tmp/make.log")"
  grep -qF -- "-m atmega8 " "$tmp/make.log" || fail "the environment's MCU won: $(cat "$tmp/make.log")"
  make_in "$tmp/p" -n flash PORT=/dev/ttyACM0
  grep -qF -- "-P /dev/ttyACM0 " "$tmp/make.log" || fail "the command line lost: $(cat "$tmp/make.log")" ;;
*) fail "unknown check $check" ;;
esac
