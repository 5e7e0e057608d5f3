#include "generate/DirectionMask.h"

namespace quorvane {

std::string BuildDirMask(char port, const TPinChecks& checked) {
    std::string mask;
    for (std::size_t pin = 0; pin < checked.size(); ++pin) {
        if (!checked[pin])
            continue;
        if (!mask.empty())
            mask += '|';
        mask += "(1<<DD";
        mask += port;
        mask += static_cast<char>('0' + pin);
        mask += ')';
    }
    return mask.empty() ? "0" : mask;
}

} // namespace quorvane
