#include "device/Text.h"

namespace quorvane {

std::string_view Copy(std::string_view text, std::ptrdiff_t pos, std::size_t count) {
    if (pos < 1)
        pos = 1;
    const auto start = static_cast<std::size_t>(pos - 1);
    if (start >= text.size())
        return {};
    return text.substr(start, count);
}

std::size_t Pos(std::string_view needle, std::string_view text) {
    const auto at = text.find(needle);
    return at == std::string_view::npos ? 0 : at + 1;
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = UpperAscii(c);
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
