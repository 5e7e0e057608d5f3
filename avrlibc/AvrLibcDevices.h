// The devices that avr-libc has an io header for: the "defined (__AVR_ATmega32U4__)" tests of
// <avr/io.h>'s table, which picks the header for the device that -mmcu names (257 on Debian 12,
// avr-libc 2.0.0).
#pragma once

#include "avrlibc/AvrGcc.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct TAvrLibcDeviceName {
    std::string Maker; // as the maker spells it: "ATmega32U4"
    std::string Mmcu;  // avr-gcc's -mmcu name, the same in lower case: "atmega32u4"

    bool operator==(const TAvrLibcDeviceName&) const = default;
};

// The devices of <avr/io.h>'s text, in its order, each once.
std::vector<TAvrLibcDeviceName> DevicesOfIoHeader(std::string_view text);

// The devices of the <avr/io.h> that avr-gcc's preprocessor finds. Raises FileError where
// avr-gcc cannot be run or the header cannot be read, the message naming the packages.
std::vector<TAvrLibcDeviceName> AvrLibcDevices(const TAvrGcc& gcc = {});

// The device named `name`, letter case aside, or nothing.
std::optional<TAvrLibcDeviceName> FindAvrLibcDevice(const std::vector<TAvrLibcDeviceName>& devices,
                                                    std::string_view name);

} // namespace quorvane
