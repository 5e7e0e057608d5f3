#include "device/PortsU.h"

namespace quorvane {

std::vector<TPortInfo> Ports;
std::int32_t PortCount = 0;

namespace {

// The letter's port, added at the end when the table has none yet.
TPortInfo& PortIn(std::vector<TPortInfo>& table, char letter) {
    for (TPortInfo& port : table) {
        if (port.Letter == letter)
            return port;
    }
    return table.emplace_back(TPortInfo{letter, {}});
}

const TPortInfo* FindPort(char letter) {
    for (const TPortInfo& port : Ports) {
        if (port.Letter == letter)
            return &port;
    }
    return nullptr;
}

} // namespace

void ClearPorts() {
    Ports.clear();
    PortCount = 0;
}

void NotePortSymbolIn(std::vector<TPortInfo>& table, std::string_view symbol) {
    if (symbol.size() != 6 || symbol.substr(0, 4) != "PORT")
        return;
    TPortInfo& port = PortIn(table, symbol[4]);
    const int pin = static_cast<unsigned char>(symbol[5]) - '0';
    if (pin >= 0 && pin < 8)
        port.Pins[static_cast<std::size_t>(pin)] = true;
}

void NotePortSymbol(std::string_view symbol) {
    NotePortSymbolIn(Ports, symbol);
    PortCount = static_cast<std::int32_t>(Ports.size());
}

void NotePortTable(const std::vector<TPortInfo>& table) {
    for (const TPortInfo& part : table) {
        TPortInfo& port = PortIn(Ports, part.Letter);
        for (std::size_t pin = 0; pin < 8; ++pin)
            port.Pins[pin] = port.Pins[pin] || part.Pins[pin];
    }
    PortCount = static_cast<std::int32_t>(Ports.size());
}

bool PortExists(char letter) {
    return FindPort(letter) != nullptr;
}

bool PinExists(char letter, std::uint8_t pin) {
    const TPortInfo* port = FindPort(letter);
    return port != nullptr && pin < 8 && port->Pins[pin];
}

} // namespace quorvane
