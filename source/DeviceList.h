// Every device that a source describes: the headers of the include folders that --device reads,
// and avr-libc's devices, each once, with the source that --device takes it from.
#pragma once

#include "avrlibc/AvrGcc.h"

#include <string>
#include <vector>

namespace quorvane {

struct TListedDevice {
    std::string Name;   // as its maker spells it where avr-libc knows it ("ATmega32U4")
    std::string Source; // the header's path, or "avr-libc"
};

struct TDeviceList {
    std::vector<TListedDevice> Devices; // by name, letter case aside
    std::string AvrLibcError;           // why avr-libc's devices are missing, where they are
};

TDeviceList ListDevices(const std::vector<std::string>& dirs, const TAvrGcc& gcc = {});

} // namespace quorvane
