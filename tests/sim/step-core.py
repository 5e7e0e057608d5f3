# Runs a frame's ELF image on avr-gdb's bare AVR core (target sim), one instruction at a time,
# from the reset vector to a label, and prints each store of an out or sts instruction, by the
# chip's data address, then the last value of each watched data address:
#   STORE <instruction number> <address> <value>
#   FINAL <address> <value>
# The bare core has no peripherals and no reset values: the registers that a check reads are
# preloaded first, so that a frame that skips a write leaves the preloaded value, not a zero.
# The core stops on wdr and sleep (SIGILL); they are stepped over, since the checks look at
# nothing that they do. The core puts the I/O space where the classic cores have it, 0x20 above
# data address 0; an AVR8X or XMEGA chip has it at data address 0, so its first 64 addresses
# lie STEP_CORE_IO_SHIFT higher in the core.
#
# Settings, from the environment (numbers in hexadecimal):
#   STEP_CORE_STOP     the label to stop at
#   STEP_CORE_PRELOAD  address=value pairs, comma-separated
#   STEP_CORE_WATCH    addresses whose last value is printed, comma-separated
#   STEP_CORE_IO_SHIFT 20 for AVR8X and XMEGA chips, 0 (the default) for classic ones
#   STEP_CORE_LIMIT    the most instructions to run (decimal, default 100000)
#   STEP_CORE_VECTOR   a vector's word address: once at the label, the core is sent there as an
#                      interrupt would send it, with r16 set to 0x5a, and run to the first reti:
#                        HANDLER                      the label STEP_CORE_HANDLER was reached
#                        ISTORE <n> <address> <value> each store on the way
#                        RETI <r16> <sp> <sp before>  at the reti
#   STEP_CORE_HANDLER  the handler's label (default Tick)
#   STEP_CORE_VECTOR_PRELOAD  address=value pairs written before the vector is taken (the flag
#                      that the interrupt leaves set)
import os

import gdb

DATA = 0x800000  # the core's data space, as avr-gdb addresses it
STEPPED_OVER = {0x95A8, 0x9588}  # wdr, sleep


class Chip:
    """The core's memory and registers, by the chip's addresses."""

    def __init__(self, io_shift):
        self.inferior = gdb.selected_inferior()
        self.io_shift = io_shift

    def where(self, address):
        return DATA + address + (self.io_shift if address < 0x40 else 0)

    def read(self, address):
        return self.inferior.read_memory(self.where(address), 1).tobytes()[0]

    def write(self, address, value):
        self.inferior.write_memory(self.where(address), bytes([value]))

    def word(self, address):
        return int.from_bytes(self.inferior.read_memory(address, 2).tobytes(), "little")

    def register(self, number):
        return int(gdb.parse_and_eval("$r%d" % number)) & 0xFF

    def store_of(self, pc):
        """The address and value of the out or sts at pc; nothing for any other instruction."""
        word = self.word(pc)
        if word & 0xF800 == 0xB800:  # out A,Rr
            io = ((word >> 5) & 0x30) | (word & 0x0F)
            address = io if self.io_shift else io + 0x20
            return address, self.register((word >> 4) & 0x1F)
        if word & 0xFE0F == 0x9200:  # sts k,Rr
            return self.word(pc + 2), self.register((word >> 4) & 0x1F)
        return None


def numbers(text):
    return [int(word, 16) for word in text.split(",") if word]


def run_vector(chip, vector, handler, preload):
    """From the vector to the first reti, as the interrupt runs it."""
    for address, value in preload:
        chip.write(int(address, 16), int(value, 16))
    gdb.execute("set $r16 = 0x5a", to_string=True)
    sp_before = int(gdb.parse_and_eval("$sp"))
    gdb.execute("set $pc = %d" % (vector * 2), to_string=True)
    for count in range(1, 1000):
        pc = int(gdb.parse_and_eval("$pc"))
        if pc == handler:
            print("HANDLER")
        if chip.word(pc) == 0x9518:  # reti
            print("RETI 0x%02x 0x%x 0x%x" % (chip.register(16), int(gdb.parse_and_eval("$sp")),
                                             sp_before))
            return
        store = chip.store_of(pc)
        if store:
            print("ISTORE %d 0x%x 0x%02x" % (count, store[0], store[1]))
        gdb.execute("stepi", to_string=True)
    print("LIMIT no reti after the vector")


def main():
    stop_label = os.environ["STEP_CORE_STOP"]
    preload = [pair.split("=") for pair in os.environ.get("STEP_CORE_PRELOAD", "").split(",") if pair]
    watched = numbers(os.environ.get("STEP_CORE_WATCH", ""))
    io_shift = int(os.environ.get("STEP_CORE_IO_SHIFT", "0"), 16)
    limit = int(os.environ.get("STEP_CORE_LIMIT", "100000"))

    gdb.execute("target sim", to_string=True)
    gdb.execute("load", to_string=True)
    stop = int(gdb.parse_and_eval("&" + stop_label))
    gdb.execute("break *0", to_string=True)
    gdb.execute("run", to_string=True)
    chip = Chip(io_shift)
    for address, value in preload:
        chip.write(int(address, 16), int(value, 16))

    for count in range(1, limit + 1):
        pc = int(gdb.parse_and_eval("$pc"))
        if pc == stop:
            break
        store = chip.store_of(pc)
        if store:
            print("STORE %d 0x%x 0x%02x" % (count, store[0], store[1]))
        if chip.word(pc) in STEPPED_OVER:
            gdb.execute("set $pc = %d" % (pc + 2), to_string=True)
        else:
            gdb.execute("stepi", to_string=True)
    else:
        print("LIMIT %d instructions without reaching %s" % (limit, stop_label))
        return
    for address in watched:
        print("FINAL 0x%x 0x%02x" % (address, chip.read(address)))
    if os.environ.get("STEP_CORE_VECTOR"):
        handler = int(gdb.parse_and_eval("&" + os.environ.get("STEP_CORE_HANDLER", "Tick")))
        preload = [pair.split("=") for pair in
                   os.environ.get("STEP_CORE_VECTOR_PRELOAD", "").split(",") if pair]
        run_vector(chip, int(os.environ["STEP_CORE_VECTOR"], 16), handler, preload)


main()
