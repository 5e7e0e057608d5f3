// The values of the init settings as a user writes them, in the tool's options and the window's
// fields alike: decimal digits, and for a USART an optional number and a colon. Both programs
// take a text by the same rule, and refuse it with the same words.
#pragma once

#include "generate/Settings.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvane {

// A text that is no value of its setting: the message says what the setting takes.
class TValueError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The clock's frequency in Hz: decimal digits, from MinClockHz to MaxClockHz.
inline constexpr std::uint32_t MinClockHz = 1000;
inline constexpr std::uint32_t MaxClockHz = 32000000;
std::uint32_t ClockOf(std::string_view text);

// A baud rate, or a USART's number 0 to 3, ":" and a baud rate: "9600", "1:115200".
inline constexpr std::uint32_t MinBaud = 50;
inline constexpr std::uint32_t MaxBaud = 4000000;
TUsartSetting UsartOf(std::string_view text);

// The tick's rate in Hz, 1 to MaxTickHz.
inline constexpr std::uint32_t MaxTickHz = 100000;
std::uint32_t TickOf(std::string_view text);

// A divisor of the clock: 1 to 256 (the power of two that the routine takes is its check).
std::uint32_t ClockDivideOf(std::string_view text);

} // namespace quorvane
