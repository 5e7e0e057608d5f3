#include "device/PortsU.h"

namespace quorvane {

std::vector<TPortInfo> Ports;
std::int32_t PortCount = 0;

namespace {

TPortInfo* FindPortIn(std::vector<TPortInfo>& table, char letter) {
    for (TPortInfo& port : table) {
        if (port.Letter == letter)
            return &port;
    }
    return nullptr;
}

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

void NotePortSymbolIn(std::vector<TPortInfo>& table, std::string_view symbol) {
    if (symbol.size() != 6 || symbol.substr(0, 4) != "PORT")
        return;
    const char letter = symbol[4];
    TPortInfo* port = FindPortIn(table, letter);
    if (port == nullptr) {
        table.push_back(TPortInfo{letter, {}});
        port = &table.back();
    }
    const int pin = static_cast<unsigned char>(symbol[5]) - '0';
    if (pin >= 0 && pin < 8)
        port->Pins[static_cast<std::size_t>(pin)] = true;
}

void NotePortSymbol(std::string_view symbol) {
    NotePortSymbolIn(Ports, symbol);
    PortCount = static_cast<std::int32_t>(Ports.size());
}

void NotePortTable(const std::vector<TPortInfo>& table) {
    for (const TPortInfo& port : table) {
        const char letter[] = {'P', 'O', 'R', 'T', port.Letter, 'x'}; // the letter, no pin
        NotePortSymbol({letter, 6});
        for (std::size_t pin = 0; pin < 8; ++pin) {
            if (port.Pins[pin]) {
                const char symbol[] = {'P', 'O', 'R', 'T', port.Letter, char('0' + pin)};
                NotePortSymbol({symbol, 6});
            }
        }
    }
}

bool PortExists(char letter) {
    return FindPort(letter) != nullptr;
}

bool PinExists(char letter, std::uint8_t pin) {
    const TPortInfo* port = FindPort(letter);
    return port != nullptr && pin < 8 && port->Pins[pin];
}

} // namespace quorvane
