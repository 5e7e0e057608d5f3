// One read of a device from avr-libc: avr-gcc's preprocessor run for it once, its macros kept
// for the device's facts (avrlibc/AvrLibcDevice.h) and its assembler header
// (avrlibc/AvrasmHeader.h) alike.
#pragma once

#include "avrlibc/AvrGcc.h"
#include "avrlibc/AvrLibcDevices.h"
#include "avrlibc/MacroTable.h"

#include <cstdint>
#include <string_view>

namespace quorvane {

struct TAvrLibcRead {
    TAvrLibcDeviceName Device; // Maker as the preprocessor's __AVR_ATmega32U4__ spells it
    TMacroTable Macros;
    std::uint32_t TextStart = 0; // where avr-gcc links ".text", where not 0
};

// `name` in any letter case. Raises FileError for a name that is not letters and digits, where
// avr-gcc cannot be run or does not know the device, and where avr-libc has no io header for
// it (avr-gcc 5.4.0 knows the ATmega328PB, avr-libc 2.0.0 does not); each message names the
// device and the packages to install.
TAvrLibcRead ReadAvrLibcMacros(std::string_view name, const TAvrGcc& gcc = {});

} // namespace quorvane
