#include "avrlibc/HeaderFileName.h"

#include "device/DeviceTypes.h"
#include "device/Text.h"

#include <algorithm>
#include <array>

namespace quorvane {

namespace {

struct TStemRule {
    std::string_view Family; // as the maker spells it
    std::string_view Stem;
    bool DigitsOnly; // the rest must be digits ("AT90S8535", not "AT90SCR100")
};

// The longer family first where one begins with another (AT90CAN before AT90S).
constexpr std::array<TStemRule, 7> StemRules = {{
    {"ATxmega", "ATxmega", false},
    {"ATmega", "m", false},
    {"ATtiny", "tn", false},
    {"AT90CAN", "can", false},
    {"AT90USB", "usb", false},
    {"AT90PWM", "pwm", false},
    {"AT90S", "", true},
}};

constexpr std::string_view FileSuffix = "def.inc";

std::string StemOf(std::string_view maker) {
    for (const TStemRule& rule : StemRules) {
        if (!maker.starts_with(rule.Family))
            continue;
        const std::string_view rest = maker.substr(rule.Family.size());
        const bool digits =
            std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!rest.empty() && (digits || !rule.DigitsOnly))
            return std::string(rule.Stem) + std::string(rest);
    }
    return LowerAscii(maker);
}

} // namespace

std::string AvrLibcHeaderFileName(std::string_view maker) {
    if (const std::optional<TTypeRow> type = FindAvrType(UpperAscii(maker)))
        return HeaderFileNameOf(*type);
    return StemOf(maker) + std::string(FileSuffix);
}

} // namespace quorvane
