// What the GNU frame is built for and with: the -mmcu name that avr-gcc takes, and where the
// device's definitions come from. The name is the header's device where Debian's avr-gcc knows
// it, else the architecture of the part (avrxmega3 for tinyAVR 0/1/2 and megaAVR 0, and for AVR
// Dx and Ex by their flash: avrxmega2 for 64 KiB, avrxmega4 for 128 KiB). The definitions are
// avr-libc's <avr/io.h> where avr-libc has the device, else the header's own in GNU form
// (header/GnuDefinitions.h), in a file of their own beside the frame.
#pragma once

#include "generate/FramePlan.h"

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

    bool operator==(const TGnuTarget&) const = default;
};

TGnuTarget GnuTargetOf(const TFramePlan& plan);

// The file name of the definitions in GNU form for a header file: "tn816def.inc" gives
// "tn816def-gnu.inc".
std::string GnuDefinitionsFileOf(std::string_view headerFileName);

// "avr-gcc -mmcu=atmega328p -nostartfiles -o main.elf main.S": without the C run-time, and
// without avr-libc at all where the header's definitions stand in for it.
std::string GnuBuildCommand(const TGnuTarget& target, std::string_view source);

} // namespace quorvane
