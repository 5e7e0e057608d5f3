#include "generate/BaudRate.h"

#include <cmath>
#include <cstdio>

namespace quorvane {

namespace {

TRate RateFrom(std::uint32_t divisor, double baud, std::uint32_t asked) {
    return {divisor, baud, (baud / asked - 1) * 100};
}

} // namespace

TRate ClassicRate(std::uint32_t clock, std::uint32_t baud, std::uint32_t samples) {
    const std::uint64_t rounded = (std::uint64_t{clock} + samples / 2 * std::uint64_t{baud}) /
                                  (std::uint64_t{samples} * baud);
    const std::uint32_t divisor = rounded == 0 ? 0 : static_cast<std::uint32_t>(rounded - 1);
    return RateFrom(divisor, static_cast<double>(clock) / (samples * (divisor + 1.0)), baud);
}

TRate FractionalRate(std::uint32_t clock, std::uint32_t baud) {
    const std::uint64_t divisor = (4 * std::uint64_t{clock} + baud / 2) / baud;
    const double rate = divisor == 0 ? 0 : 4.0 * clock / static_cast<double>(divisor);
    return RateFrom(static_cast<std::uint32_t>(std::min<std::uint64_t>(divisor, UINT32_MAX)), rate,
                    baud);
}

std::optional<std::string> RateRefusal(const TRate& rate, std::uint32_t baud, std::uint32_t clock,
                                       std::uint32_t least, std::uint32_t most) {
    std::string asked = "cannot give ";
    asked += std::to_string(baud);
    asked += " baud at ";
    asked += std::to_string(clock);
    asked += " Hz";
    if (rate.Divisor < least || rate.Divisor > most)
        return asked + ": its divisor would be " + std::to_string(rate.Divisor) + ", not " +
               std::to_string(least) + " to " + std::to_string(most);
    if (std::abs(rate.Miss) > 2) {
        char miss[32];
        std::snprintf(miss, sizeof miss, "%.1f %%", std::abs(rate.Miss));
        return asked + ": the nearest rate is " +
               std::to_string(static_cast<std::uint32_t>(rate.Baud + 0.5)) + " baud, " + miss +
               " off (2 % at most)";
    }
    return std::nullopt;
}

} // namespace quorvane
