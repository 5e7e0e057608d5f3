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

namespace {

const TDeviceSymbol* FindSymbol(const TDevice& device, std::string_view name, TSymbolKind kind) {
    const auto symbol = device.Symbols.find(name);
    return symbol == device.Symbols.end() || symbol->second.Kind != kind ? nullptr
                                                                         : &symbol->second;
}

} // namespace

const TDeviceSymbol* FindRegister(const TDevice& device, std::string_view name) {
    return FindSymbol(device, name, TSymbolKind::Register);
}

const TDeviceSymbol* FindBit(const TDevice& device, std::string_view name) {
    return FindSymbol(device, name, TSymbolKind::Bit);
}

TStore StoreOf(const TDeviceSymbol& reg) {
    return reg.Value.value_or(0) < 0x40 ? TStore::Out : TStore::Sts;
}

std::string DeviceCalled(const TDevice& device) {
    return device.Name.empty() ? "the device of " + device.HeaderFileName : device.Name;
}

} // namespace quorvane
