// What the GNU frame is built for and with: the -mmcu name that avr-gcc takes, and where the
// device's definitions come from. The name is the header's device where Debian's avr-gcc knows
// it, else the architecture of the part (avrxmega3 for tinyAVR 0/1/2 and megaAVR 0, and for AVR
// Dx and Ex by their flash: avrxmega2 for 64 KiB, avrxmega4 for 128 KiB; avrtiny for the reduced
// core's ATtiny102 and 104). An architecture alone puts the data at its own default start,
// 0x2000 on avrxmega3, where an AVR32DA28 has none, so the build command then tells the linker
// where the device's SRAM starts. The definitions are avr-libc's <avr/io.h> where avr-libc has
// the device, else the header's own in GNU form (header/GnuDefinitions.h), in a file of their
// own beside the frame.
#pragma once

#include "generate/FramePlan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct TGnuTarget {
    std::string Mmcu;            // "atmega328p", "avrxmega3"
    bool AvrLibc = false;        // <avr/io.h>, with I/O addresses through _SFR_IO_ADDR()
    std::string DefinitionsFile; // without avr-libc: "tn816def-gnu.inc"
    // The header's direction bit names that avr-libc lacks: the frame writes their numbers.
    std::vector<std::string> NumberedBits;
    // For an architecture alone: the data space address of the SRAM's start, where the header
    // gives it ("-Wl,-Tdata,0x807000": the linker counts the data space from 0x800000).
    std::optional<std::uint32_t> DataStart;

    bool operator==(const TGnuTarget&) const = default;
};

TGnuTarget GnuTargetOf(const TFramePlan& plan);

// The file name of the definitions in GNU form for a header file: "tn816def.inc" gives
// "tn816def-gnu.inc".
std::string GnuDefinitionsFileOf(std::string_view headerFileName);

// `text` as one word of a POSIX shell's command line: as it is where it holds only letters,
// digits and "_./+,:@%=-", else in single quotes, each quote in it written '\''.
std::string ShellWord(std::string_view text);

// "avr-gcc -mmcu=atmega328p -nostartfiles -o main.elf main.S", the file names quoted for the
// shell where they need it: without the C run-time, and
// without avr-libc at all where the header's definitions stand in for it; for an architecture
// alone with the SRAM's start ("-mmcu=avrxmega3 -nostdlib -Wl,-Tdata,0x807000").
std::string GnuBuildCommand(const TGnuTarget& target, std::string_view source);

} // namespace quorvane
