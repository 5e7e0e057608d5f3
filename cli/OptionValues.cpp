#include "cli/OptionValues.h"

#include "cli/Options.h"
#include "device/IntU.h"
#include "device/Text.h"

#include <algorithm>

namespace quorvane::cli {

void ParseOutputPins(const std::string& list, TOutputPins& pins) {
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string pin = list.substr(start, comma - start);
        start = comma + 1;
        if (pin.empty() && list.empty())
            break;
        const char letter = pin.size() == 2 ? UpperAscii(pin[0]) : '\0';
        const char digit = pin.size() == 2 ? pin[1] : '\0';
        if (letter < 'A' || letter > 'Z' || digit < '0' || digit > '7')
            throw UsageError("not an output pin: \"" + pin +
                             "\" (write a port letter and a pin 0 to 7, such as B0 or D5)");
        pins.Of(letter)[static_cast<std::size_t>(digit - '0')] = true;
    }
}

TVectorSource VectorSourceOf(const std::string& mode) {
    if (mode == "table")
        return TVectorSource::Table;
    if (mode == "header")
        return TVectorSource::Header;
    throw UsageError("not a vector table source: \"" + mode + "\" (write table or header)");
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
