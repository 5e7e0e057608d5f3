// Rows of the core's test tables. GoogleTest names each case after its row and prints the row's
// name, not its bytes, when a case fails.
#pragma once

#include "device/PortTable.h"

#include <concepts>
#include <ostream>
#include <string>
#include <vector>

namespace quorvane::test {

struct TNamedRow {
    std::string Name;
};

template <class TRow>
requires std::derived_from<TRow, TNamedRow>
void PrintTo(const TRow& row, std::ostream* out) {
    *out << row.Name;
}

struct TRowName {
    template <class TInfo> std::string operator()(const TInfo& info) const {
        return info.param.Name;
    }
};

// A port table as text, one entry a slot in slot order: the letter, then the digits of its set
// pins ("B03" for port B with pins 0 and 3).
inline std::vector<std::string> PortTableText(const TPortTable& table) {
    std::vector<std::string> slots;
    for (const TPortInfo& port : table) {
        std::string text(1, port.Letter);
        for (std::size_t pin = 0; pin < 8; ++pin) {
            if (port.Pins[pin])
                text += static_cast<char>('0' + pin);
        }
        slots.push_back(text);
    }
    return slots;
}

} // namespace quorvane::test
