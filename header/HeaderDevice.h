// The device that one header's facts describe: the scanner's record (header/Header.h) decided
// into the device value (device/Device.h) that the frame is planned from.
#pragma once

#include "device/Device.h"
#include "header/Header.h"

namespace quorvane {

TDevice DeviceOf(const THeader& header);

} // namespace quorvane
