// The rate that a USART's divisor gives at a clock, and the tool's own test of it, which the
// frame's assemble-time test repeats for a clock or rate changed by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorvane {

struct TRate {
    std::uint32_t Divisor = 0;
    double Baud = 0;
    double Miss = 0; // in percent, either way
};

// The classic UBRR (and XMEGA's BSEL): clock / (samples * (divisor + 1)), the divisor rounded.
TRate ClassicRate(std::uint32_t clock, std::uint32_t baud, std::uint32_t samples);

// AVR8X's USARTn_BAUD: 64 * clock / (16 * BAUD), BAUD rounded.
TRate FractionalRate(std::uint32_t clock, std::uint32_t baud);

// Why the rate will not do: more than 2 % off, or a divisor outside least to most; else none.
std::optional<std::string> RateRefusal(const TRate& rate, std::uint32_t baud, std::uint32_t clock,
                                       std::uint32_t least, std::uint32_t most);

} // namespace quorvane
