#include "generate/VectorTable.h"

#include <algorithm>
#include <numeric>

namespace quorvane {

std::string CommentText(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F)
            kept += c;
    }
    // Removing one "/*" may join a "/" and a "*" into another: until none is left.
    for (bool found = true; found;) {
        found = false;
        for (const std::string_view mark : {"/*", "*/"}) {
            for (std::size_t at; (at = kept.find(mark)) != std::string::npos; found = true)
                kept.erase(at, mark.size());
        }
    }
    while (!kept.empty() && (kept.back() == '\\' || kept.back() == ' ' || kept.back() == '\t'))
        kept.pop_back();
    const std::size_t start = kept.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : kept.substr(start);
}

std::vector<TVectorSlot> VectorSlotsOf(const TDeviceVectors& vectors) {
    const std::uint32_t width = vectors.Width;
    const std::uint32_t count = vectors.Count;
    const std::vector<TVectorName>& names = vectors.Names;
    // The vectors by address, each address's names in the source's order. Those at 0 (the reset
    // vector) and past the last vector's address are never reached.
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return names[a].Address < names[b].Address;
    });
    auto next = order.begin();
    std::vector<TVectorSlot> slots;
    slots.reserve(count);
    for (std::uint32_t n = 1; n <= count; ++n) {
        const std::uint32_t address = n * width;
        while (next != order.end() && names[*next].Address < address)
            ++next;
        std::string naming;
        const auto first = next;
        for (; next != order.end() && names[*next].Address == address; ++next)
            naming += (next == first ? ": " : " / ") + names[*next].Name;
        if (first != next) {
            if (const std::string caption = CommentText(names[*first].Caption); !caption.empty())
                naming += ", " + caption;
        }
        slots.push_back({n, std::move(naming)});
    }
    return slots;
}

} // namespace quorvane
