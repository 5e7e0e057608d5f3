// What Debian 12's GNU toolchain for AVR knows of the devices: the -mmcu names of avr-gcc 5.4.0,
// and which of them avr-libc 2.0.0 has an io header for (what <avr/io.h> includes). The GNU
// frame is built for the device where avr-gcc knows it and takes its definitions from avr-libc
// where avr-libc has them. Names are avr-gcc's: the device name in lower case, "atmega328p".
#pragma once

#include <string_view>

namespace quorvane {

bool GccKnowsDevice(std::string_view name);
bool AvrLibcHasDevice(std::string_view name);

// Whether avr-libc's io header of `device` defines the direction bit `bit` ("DDB5") that the
// device's header names: of avra's headers, the ATtiny15's DDB5 and the ATtiny2313's DDA0 to
// DDA2 it does not.
bool AvrLibcNamesBit(std::string_view device, std::string_view bit);

} // namespace quorvane
