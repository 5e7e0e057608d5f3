#include "generate/Settings.h"

#include <algorithm>
#include <string>

namespace quorvane {

bool TOutputPins::AnyOf(TPortLetter letter) const {
    const TPinChecks& pins = Of(letter);
    return std::any_of(pins.begin(), pins.end(), [](bool checked) { return checked; });
}

bool IsRegisterName(std::string_view text) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || !(letter(text[0]) || text[0] == '_'))
        return false;
    if (!std::all_of(text.begin(), text.end(),
                     [&](char c) { return letter(c) || digit(c) || c == '_'; }))
        return false;
    if (IsRegister(text))
        return false;
    // X, Y and Z, and their low and high halves.
    std::string upper(text);
    for (char& c : upper)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    for (const char* pair : {"X", "Y", "Z", "XL", "XH", "YL", "YH", "ZL", "ZH"}) {
        if (upper == pair)
            return false;
    }
    return true;
}

} // namespace quorvane
