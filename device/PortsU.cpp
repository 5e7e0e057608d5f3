#include "device/PortsU.h"

namespace quorvane {

std::vector<TPortInfo> Ports;
std::int32_t PortCount = 0;

namespace {

TPortInfo* FindPort(char letter) {
    for (std::int32_t slot = 0; slot < PortCount; ++slot) {
        if (Ports[slot].Letter == letter)
            return &Ports[slot];
    }
    return nullptr;
}

} // namespace

void ClearPorts() {
    Ports.clear();
    PortCount = 0;
}

void NotePortSymbol(std::string_view symbol) {
    if (symbol.size() != 6 || symbol.substr(0, 4) != "PORT")
        return;
    const char letter = symbol[4];
    TPortInfo* port = FindPort(letter);
    if (port == nullptr) {
        Ports.push_back(TPortInfo{letter, {}});
        PortCount = static_cast<std::int32_t>(Ports.size());
        port = &Ports.back();
    }
    const int pin = static_cast<unsigned char>(symbol[5]) - '0';
    if (pin >= 0 && pin < 8)
        port->Pins[static_cast<std::size_t>(pin)] = true;
}

bool PortExists(char letter) {
    return FindPort(letter) != nullptr;
}

bool PinExists(char letter, std::uint8_t pin) {
    const TPortInfo* port = FindPort(letter);
    return port != nullptr && pin < 8 && port->Pins[pin];
}

} // namespace quorvane
