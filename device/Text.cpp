#include "device/Text.h"

namespace quorvane {

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = UpperAscii(c);
    return out;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

std::string FileNamePart(std::string_view path) {
#ifdef _WIN32
    constexpr std::string_view separators = "\\/:";
#else
    constexpr std::string_view separators = "/";
#endif
    const auto last = path.find_last_of(separators);
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

} // namespace quorvane
