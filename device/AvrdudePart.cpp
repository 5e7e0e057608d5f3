#include "device/AvrdudePart.h"

#include "device/Text.h"

#include <algorithm>
#include <array>

namespace quorvane {

namespace {

struct TPrefixRule {
    std::string_view Family; // upper case
    std::string_view Part;
};

// The longer prefix first where one begins with another (AT90CAN before AT90S).
constexpr std::array<TPrefixRule, 8> PrefixRules = {{
    {"ATXMEGA", "x"},
    {"ATMEGA", "m"},
    {"ATTINY", "t"},
    {"AT90CAN", "c"},
    {"AT90PWM", "pwm"},
    {"AT90USB", "usb"},
    {"AT90S", ""},
    {"AVR", "avr"},
}};

// Devices of the rule's families that avrdude 7.1 has no part for: older parts it dropped or
// never had (AT90S2323, ATmega323, ATtiny22), and type names with no part of that exact name
// (ATtiny43 is the part t43u, the ATtiny43U).
constexpr std::array<std::string_view, 10> WithoutPart = {
    "AT90S2323",  "AT90USB128",  "AT90USB64",  "ATMEGA16HVA", "ATMEGA323",
    "ATMEGA32C1", "ATMEGA32HVB", "ATMEGA32U6", "ATTINY22",    "ATTINY43",
};

bool IsLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

std::optional<std::string> AvrdudePartOf(std::string_view deviceName) {
    const std::string name = UpperAscii(deviceName);
    if (std::find(WithoutPart.begin(), WithoutPart.end(), name) != WithoutPart.end())
        return std::nullopt;
    for (const TPrefixRule& rule : PrefixRules) {
        if (name.rfind(rule.Family, 0) != 0)
            continue;
        const std::string_view rest = std::string_view(name).substr(rule.Family.size());
        if (rest.empty() || !std::all_of(rest.begin(), rest.end(), IsLetterOrDigit))
            return std::nullopt;
        std::string part(rule.Part);
        std::transform(rest.begin(), rest.end(), std::back_inserter(part),
                       [](char c) { return LowerAscii(c); });
        return part;
    }
    return std::nullopt;
}

} // namespace quorvane
