// The port table: which ports, and which pins of each, a header names through its port-pin
// symbols ("PORTB3"). The scanner fills one table per read, and it belongs to that read's
// facts; the window's pin boxes and the frame's port blocks ask it afterwards. The table grows
// as letters arrive, in order of arrival, and holds each letter once, so it never exceeds 256
// slots.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// A port letter, A to Z: checked once, where a symbol or an option is read, so that what takes
// one indexes its tables by a letter that is known to be one. From any other byte it raises
// std::out_of_range.
class TPortLetter {
public:
    constexpr TPortLetter(char letter) : letter_(letter) {
        if (!IsPortLetter(letter))
            throw std::out_of_range("not a port letter: " + std::string(1, letter));
    }
    static constexpr bool IsPortLetter(char c) { return c >= 'A' && c <= 'Z'; }

    constexpr char Get() const { return letter_; }
    constexpr std::size_t Index() const { return static_cast<std::size_t>(letter_ - 'A'); }

    bool operator==(const TPortLetter&) const = default;

private:
    char letter_;
};

struct TPortInfo {
    char Letter = 0;
    std::array<bool, 8> Pins{};

    bool operator==(const TPortInfo&) const = default;
};

using TPortTable = std::vector<TPortInfo>;

// Records a symbol such as "PORTB3". Anything that is not six characters starting with "PORT"
// and a port letter A to Z is ignored ("PORT10" names no port). A sixth character outside "0"
// to "7" still records the port letter but sets no pin flag, since the table has no flag for
// it.
void NotePortSymbol(TPortTable& table, std::string_view symbol);

bool PortExists(const TPortTable& table, char letter);
bool PinExists(const TPortTable& table, char letter, std::uint8_t pin);

} // namespace quorvane
