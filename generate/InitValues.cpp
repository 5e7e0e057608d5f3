#include "generate/InitValues.h"

#include <algorithm>

namespace quorvane {

namespace {

// A number of at most nine decimal digits, or 0 for any other text.
unsigned long DecimalOf(std::string_view text) {
    const bool digits =
        !text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? std::stoul(std::string(text)) : 0;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

} // namespace

TUsartSetting UsartOf(std::string_view text) {
    TUsartSetting usart;
    const std::size_t colon = text.find(':');
    const std::string_view rate = colon == std::string_view::npos ? text : text.substr(colon + 1);
    if (colon != std::string_view::npos) {
        const std::string_view unit = text.substr(0, colon);
        if (unit.size() != 1 || unit[0] < '0' || unit[0] > '3')
            throw TValueError("not a USART's number: " + Quoted(unit) + " in " + Quoted(text) +
                              " (write 0 to 3, as in 1:9600)");
        usart.Unit = static_cast<unsigned>(unit[0] - '0');
    }
    const unsigned long baud = DecimalOf(rate);
    if (baud < MinBaud || baud > MaxBaud)
        throw TValueError("not a baud rate: " + Quoted(rate) + " (write a number from " +
                          std::to_string(MinBaud) + " to " + std::to_string(MaxBaud) +
                          ", such as 9600, or N:BAUD for USART N)");
    usart.Baud = static_cast<std::uint32_t>(baud);
    return usart;
}

std::uint32_t ClockDivideOf(std::string_view text) {
    const unsigned long divisor = DecimalOf(text);
    if (divisor < 1 || divisor > 256)
        throw TValueError("not a clock divisor: " + Quoted(text) + " (write 1, 2, 4, ... 256)");
    return static_cast<std::uint32_t>(divisor);
}

std::uint32_t TickOf(std::string_view text) {
    const unsigned long hz = DecimalOf(text);
    if (hz < 1 || hz > MaxTickHz)
        throw TValueError("not a tick rate in Hz: " + Quoted(text) + " (write a number from 1 to " +
                          std::to_string(MaxTickHz) + ", such as 1000)");
    return static_cast<std::uint32_t>(hz);
}

std::uint32_t ClockOf(std::string_view text) {
    const unsigned long hz = DecimalOf(text);
    if (hz < MinClockHz || hz > MaxClockHz)
        throw TValueError("not a clock in Hz: " + Quoted(text) + " (write a number from " +
                          std::to_string(MinClockHz) + " to " + std::to_string(MaxClockHz) +
                          ", such as 16000000)");
    return static_cast<std::uint32_t>(hz);
}

} // namespace quorvane
