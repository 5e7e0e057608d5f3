// Lower case for device names: the maker's "ATmega32U4" is avr-gcc's "atmega32u4".
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Lower-cases the letters A to Z only; every other byte stays as it is.
inline std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

} // namespace quorvane
