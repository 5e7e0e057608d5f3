// The device that a scanned header describes, with the type row that a test gives it: the
// frame's tests state headers as text and pick the type that the frame should know of.
#pragma once

#include "device/Device.h"
#include "header/HeaderDevice.h"

#include <optional>

namespace quorvane::test {

inline TDevice DeviceFor(const THeader& header, const std::optional<TTypeRow>& type) {
    TDevice device = DeviceOf(header);
    device.Type = type;
    return device;
}

} // namespace quorvane::test
