#include "generate/DirectionMask.h"

#include <algorithm>

namespace quorvane {

namespace {

std::string BitName(const TPortNames* names, bool classic, char letter, std::size_t pin) {
    const std::string digit(1, static_cast<char>('0' + pin));
    if (classic && names != nullptr && names->DdNames.test(pin))
        return "DD" + std::string(1, letter) + digit;
    if (classic && names != nullptr && names->DdrNames.test(pin))
        return "DDR" + std::string(1, letter) + digit;
    return {};
}

} // namespace

std::vector<TDirectionTerm> DirectionTermsOf(const THeader& header, char letter,
                                             const TPinChecks& checked) {
    const TPortNames* names = PortNamesOf(header, letter);
    const bool classic = CoreOf(header) == TCore::Classic;
    std::vector<TDirectionTerm> terms;
    for (std::size_t pin = 0; pin < checked.size(); ++pin) {
        if (checked[pin])
            terms.push_back({static_cast<std::uint8_t>(pin), BitName(names, classic, letter, pin)});
    }
    return terms;
}

std::string JoinDirectionTerms(const std::vector<TDirectionTerm>& terms,
                               const std::vector<std::string>& numbered) {
    std::string mask;
    for (const TDirectionTerm& term : terms) {
        const bool named = !term.BitName.empty() && std::find(numbered.begin(), numbered.end(),
                                                              term.BitName) == numbered.end();
        if (!mask.empty())
            mask += '|';
        mask += "(1<<" + (named ? term.BitName : std::to_string(term.Pin)) + ")";
    }
    return mask.empty() ? "0" : mask;
}

std::string BuildDirMask(const THeader& header, char letter, const TPinChecks& checked) {
    return JoinDirectionTerms(DirectionTermsOf(header, letter, checked));
}

} // namespace quorvane
