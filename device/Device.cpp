#include "device/Device.h"

#include <algorithm>

namespace quorvane {

const TDevicePort* FindPort(const TDevice& device, char letter) {
    const auto port = std::find_if(device.Ports.begin(), device.Ports.end(),
                                   [&](const TDevicePort& p) { return p.Letter == letter; });
    return port == device.Ports.end() ? nullptr : &*port;
}

bool HasSettablePort(const TDevice& device, char letter) {
    const TDevicePort* port = FindPort(device, letter);
    return port != nullptr && port->Direction.has_value();
}

bool HasSettablePin(const TDevice& device, char letter, std::uint8_t pin) {
    const TDevicePort* port = FindPort(device, letter);
    return pin < 8 && port != nullptr && port->Direction && port->Pins.test(pin);
}

std::string DeviceCalled(const TDevice& device) {
    return device.Name.empty() ? "the device of " + device.HeaderFileName : device.Name;
}

} // namespace quorvane
