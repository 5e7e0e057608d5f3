// A device's facts from avr-libc, read through avr-gcc's preprocessor: the same value of the
// device (device/Device.h) that an assembler header gives, so that the frame is planned alike
// whichever source describes the device.
#pragma once

#include "avrlibc/AvrLibcRead.h"
#include "device/Device.h"

#include <string_view>

namespace quorvane {

// The device of one read: Source AvrLibc, Name the maker's spelling in upper case, and the
// header file name of the header that the tool writes for it (avrlibc/HeaderFileName.h).
TDevice AvrLibcDeviceOf(const TAvrLibcRead& read);

// Reads the device `name` (any letter case: "ATmega32U4", "atmega32u4"). Raises FileError as
// ReadAvrLibcMacros does.
TDevice ReadAvrLibcDevice(std::string_view name, const TAvrGcc& gcc = {});

} // namespace quorvane
