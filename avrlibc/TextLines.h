// The lines of a text that the toolchain printed or a header holds, each without its line feed.
#pragma once

#include <string_view>

namespace quorvane {

template <class TOnLine> void ForEachLine(std::string_view text, TOnLine onLine) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        onLine(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace quorvane
