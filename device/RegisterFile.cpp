#include "device/RegisterFile.h"

#include <algorithm>
#include <string>

namespace quorvane {

bool IsRegister(std::string_view text) {
    if (text.size() < 2 || text.size() > 3 || (text[0] != 'R' && text[0] != 'r'))
        return false;
    const std::string_view digits = text.substr(1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    if (digits.size() == 2 && digits[0] == '0')
        return false;
    return std::stoi(std::string(digits)) <= 31;
}

} // namespace quorvane
