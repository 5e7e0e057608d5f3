#include "generate/DirectionMask.h"

namespace quorvane {

namespace {

std::string PinTerm(const TPortNames* names, bool classic, char letter, std::size_t pin) {
    const std::string digit(1, static_cast<char>('0' + pin));
    if (classic && names != nullptr && names->DdNames.test(pin))
        return "(1<<DD" + std::string(1, letter) + digit + ")";
    if (classic && names != nullptr && names->DdrNames.test(pin))
        return "(1<<DDR" + std::string(1, letter) + digit + ")";
    return "(1<<" + digit + ")";
}

} // namespace

std::string BuildDirMask(const THeader& header, char letter, const TPinChecks& checked) {
    const TPortNames* names = PortNamesOf(header, letter);
    const bool classic = CoreOf(header) == TCore::Classic;
    std::string mask;
    for (std::size_t pin = 0; pin < checked.size(); ++pin) {
        if (!checked[pin])
            continue;
        if (!mask.empty())
            mask += '|';
        mask += PinTerm(names, classic, letter, pin);
    }
    return mask.empty() ? "0" : mask;
}

} // namespace quorvane
