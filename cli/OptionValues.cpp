#include "cli/OptionValues.h"

#include "cli/Options.h"
#include "device/DeviceTypes.h"
#include "device/Text.h"

#include <algorithm>

namespace quorvane::cli {

void ParseOutputPins(const std::string& list, TOutputPins& pins) {
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        std::string pin = list.substr(start, comma - start);
        start = comma + 1;
        // The datasheets' name of a pin, "PB0", is its port and number after a "P".
        if (pin.size() == 3 && UpperAscii(pin[0]) == 'P')
            pin.erase(0, 1);
        if (pin.empty() && list.empty())
            break;
        const char letter = pin.size() == 2 ? UpperAscii(pin[0]) : '\0';
        const char digit = pin.size() == 2 ? pin[1] : '\0';
        if (letter < 'A' || letter > 'Z' || digit < '0' || digit > '7')
            throw UsageError("not an output pin: \"" + pin +
                             "\" (write a port letter and a pin 0 to 7, such as B0 or D5, or PB0)");
        pins.Of(letter)[static_cast<std::size_t>(digit - '0')] = true;
    }
}

std::string RegisterOf(const std::string& text) {
    if (!IsRegister(text))
        throw UsageError("not a register: \"" + text + "\" (write R0 to R31, such as R16)");
    return text;
}

std::string RegisterNameOf(const std::string& text) {
    if (!IsRegisterName(text))
        throw UsageError("not a register name: \"" + text +
                         "\" (write a symbol of letters, digits and _ that starts with a letter "
                         "or _ and is no register's own name, such as rmp)");
    return text;
}

TVectorSource VectorSourceOf(const std::string& mode) {
    if (mode == "table")
        return TVectorSource::Table;
    if (mode == "header")
        return TVectorSource::Header;
    throw UsageError("not a vector table source: \"" + mode + "\" (write table or header)");
}

TSyntax SyntaxOf(const std::string& name) {
    if (name == "avrasm")
        return TSyntax::Avrasm;
    if (name == "gnu")
        return TSyntax::Gnu;
    throw UsageError("not an assembler syntax: \"" + name + "\" (write avrasm or gnu)");
}

namespace {

// A number of at most nine decimal digits, or 0 for any other text.
unsigned long DecimalOf(const std::string& text) {
    const bool digits =
        !text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? std::stoul(text) : 0;
}

} // namespace

TUsartSetting UsartOf(const std::string& text) {
    TUsartSetting usart;
    const std::size_t colon = text.find(':');
    const std::string rate = colon == std::string::npos ? text : text.substr(colon + 1);
    if (colon != std::string::npos) {
        const std::string unit = text.substr(0, colon);
        if (unit.size() != 1 || unit[0] < '0' || unit[0] > '3')
            throw UsageError("not a USART's number: \"" + unit + "\" in --usart " + text +
                             " (write 0 to 3, as in 1:9600)");
        usart.Unit = static_cast<unsigned>(unit[0] - '0');
    }
    const unsigned long baud = DecimalOf(rate);
    if (baud < MinBaud || baud > MaxBaud)
        throw UsageError("not a baud rate: \"" + rate + "\" (write a number from " +
                         std::to_string(MinBaud) + " to " + std::to_string(MaxBaud) +
                         ", such as 9600, or N:BAUD for USART N)");
    usart.Baud = static_cast<std::uint32_t>(baud);
    return usart;
}

std::uint32_t ClockDivideOf(const std::string& text) {
    const unsigned long divisor = DecimalOf(text);
    if (divisor < 1 || divisor > 256)
        throw UsageError("not a clock divisor: \"" + text + "\" (write 1, 2, 4, ... 256)");
    return static_cast<std::uint32_t>(divisor);
}

std::uint32_t TickOf(const std::string& text) {
    const unsigned long hz = DecimalOf(text);
    if (hz < 1 || hz > MaxTickHz)
        throw UsageError("not a tick rate in Hz: \"" + text + "\" (write a number from 1 to " +
                         std::to_string(MaxTickHz) + ", such as 1000)");
    return static_cast<std::uint32_t>(hz);
}

std::uint32_t ClockOf(const std::string& text) {
    const unsigned long hz = DecimalOf(text);
    if (hz < MinClockHz || hz > MaxClockHz)
        throw UsageError("not a clock in Hz: \"" + text + "\" (write a number from " +
                         std::to_string(MinClockHz) + " to " + std::to_string(MaxClockHz) +
                         ", such as 16000000)");
    return static_cast<std::uint32_t>(hz);
}

bool WatchdogOffOf(const std::string& mode) {
    if (mode != "off")
        throw UsageError("--watchdog takes off, not \"" + mode + "\"");
    return true;
}

std::string FamilyPrefixOf(const std::string& family) {
    const std::string prefix = UpperAscii(family);
    const bool known = std::any_of(AvrFamilies.begin(), AvrFamilies.end(),
                                   [&](const TAvrFamily& f) { return f.Prefix == prefix; });
    if (!known)
        throw UsageError("not a family of types: \"" + family + "\" (write one of " +
                         FamilyPrefixes() + ", or none for every type)");
    return prefix;
}

std::string FamilyPrefixes() {
    std::string list;
    for (const TAvrFamily& family : AvrFamilies) {
        if (!family.Prefix.empty())
            list += (list.empty() ? "" : ", ") + std::string(family.Prefix);
    }
    return list;
}

} // namespace quorvane::cli
