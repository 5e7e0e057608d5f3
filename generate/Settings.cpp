#include "generate/Settings.h"

#include <algorithm>

namespace quorvane {

bool TOutputPins::AnyOf(char letter) const {
    const TPinChecks& pins = Of(letter);
    return std::any_of(pins.begin(), pins.end(), [](bool checked) { return checked; });
}

} // namespace quorvane
