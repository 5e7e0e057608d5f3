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
