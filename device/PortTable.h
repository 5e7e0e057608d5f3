// The port table: which ports, and which pins of each, a header names through its port-pin
// symbols ("PORTB3"). The scanner fills one table per read, and it belongs to that read's
// facts; the window's pin boxes and the frame's port blocks ask it afterwards. The table grows
// as letters arrive, in order of arrival, and holds each letter once, so it never exceeds 256
// slots.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvane {

struct TPortInfo {
    char Letter = 0;
    std::array<bool, 8> Pins{};

    bool operator==(const TPortInfo&) const = default;
};

using TPortTable = std::vector<TPortInfo>;

// Records a symbol such as "PORTB3". Anything that is not six characters starting with "PORT"
// is ignored. A sixth character outside "0" to "7" still records the port letter but sets no
// pin flag, since the table has no flag for it.
void NotePortSymbol(TPortTable& table, std::string_view symbol);

bool PortExists(const TPortTable& table, char letter);
bool PinExists(const TPortTable& table, char letter, std::uint8_t pin);

} // namespace quorvane
