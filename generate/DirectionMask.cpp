#include "generate/DirectionMask.h"

#include <algorithm>

namespace quorvane {

std::vector<TDirectionTerm> DirectionTermsOf(const TDevicePort& port, const TPinChecks& checked) {
    std::vector<TDirectionTerm> terms;
    for (std::size_t pin = 0; pin < checked.size(); ++pin) {
        if (checked[pin])
            terms.push_back({static_cast<std::uint8_t>(pin), port.DirectionBits[pin]});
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

std::string BuildDirMask(const TDevice& device, char letter, const TPinChecks& checked) {
    // A port that the device lacks has no bit names: its pins are numbered.
    const TDevicePort none;
    const TDevicePort* port = FindPort(device, letter);
    return JoinDirectionTerms(DirectionTermsOf(port != nullptr ? *port : none, checked));
}

} // namespace quorvane
