#include "device/PortTable.h"

#include <algorithm>

namespace quorvane {

namespace {

const TPortInfo* FindPort(const TPortTable& table, char letter) {
    for (const TPortInfo& port : table) {
        if (port.Letter == letter)
            return &port;
    }
    return nullptr;
}

} // namespace

void NotePortSymbol(TPortTable& table, std::string_view symbol) {
    if (symbol.size() != 6 || symbol.substr(0, 4) != "PORT")
        return;
    if (!TPortLetter::IsPortLetter(symbol[4]))
        return;
    const char letter = TPortLetter(symbol[4]).Get();
    auto port = std::find_if(table.begin(), table.end(),
                             [letter](const TPortInfo& slot) { return slot.Letter == letter; });
    if (port == table.end())
        port = table.insert(port, TPortInfo{letter, {}});
    const int pin = static_cast<unsigned char>(symbol[5]) - '0';
    if (pin >= 0 && pin < 8)
        port->Pins[static_cast<std::size_t>(pin)] = true;
}

bool PortExists(const TPortTable& table, char letter) {
    return FindPort(table, letter) != nullptr;
}

bool PinExists(const TPortTable& table, char letter, std::uint8_t pin) {
    const TPortInfo* port = FindPort(table, letter);
    return port != nullptr && pin < 8 && port->Pins[pin];
}

} // namespace quorvane
