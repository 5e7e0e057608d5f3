// The part id by which avrdude names a device ("m328p" for the ATmega328P), for the flash
// target of a project's Makefile. It is a rule over the device name, so that writing a project
// needs no avrdude: each family's prefix becomes avrdude's (ATmega to "m", ATtiny to "t",
// ATxmega to "x", AT90S to nothing, AT90CAN to "c", AT90PWM to "pwm", AT90USB to "usb", AVR to
// "avr"), the rest is kept in lower case, and the devices that avrdude 7.1 has no part for are
// listed. A test holds the rule against avrdude.conf for every header of the test folders.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The part id of `deviceName` (letter case ignored), or nothing for a device that avrdude has
// no part for, for a family outside the rule and for a name that is not a prefix followed by
// letters and digits.
std::optional<std::string> AvrdudePartOf(std::string_view deviceName);

} // namespace quorvane
