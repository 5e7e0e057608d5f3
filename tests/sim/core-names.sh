# shellcheck shell=bash
# The data addresses of a frame's registers, for the checks that step it on avr-gdb's bare
# core: sourced by check-protected-writes, check-tick-timers and check-modern-usart.

# The value of NAME in a header's ".equ NAME = VALUE" line, as a decimal number; empty if none.
equ() {
    local value
    value=$(sed -nE "s/^\.equ[[:space:]]+$2[[:space:]]*=[[:space:]]*([0-9A-Fa-fx\$]+).*/\1/p" "$1" | head -1)
    value=${value/\$/0x}
    [ -n "$value" ] && echo $((value))
}

# address_of NAME HEADER MACROS: NAME's data address as a decimal number, from the header's
# .equ line, else from avr-libc's _SFR_MEM8 or _SFR_IO8 macro (an I/O address, which is the
# data address on the cores whose I/O space starts at 0); empty if neither has it. NAME+N is
# the address N bytes past NAME's, the high byte of a 16-bit register that a header names once.
address_of() {
    local name=${1%%+*} past=0 value
    [ "$name" != "$1" ] && past=${1#*+}
    value=$(equ "$2" "$name")
    [ -z "$value" ] &&
        value=$(sed -nE "s/^#define $name _SFR_(MEM|IO)8\((0x[0-9A-Fa-f]+)\)$/\2/p" "$3" | head -1)
    [ -n "$value" ] && echo $((value + past))
}
