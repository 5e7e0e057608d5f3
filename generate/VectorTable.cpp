#include "generate/VectorTable.h"

#include <algorithm>
#include <numeric>

namespace quorvane {

void AppendVectorSlot(std::vector<std::string>& lines, std::uint32_t n, std::string_view naming,
                      bool twoWords) {
    lines.push_back("\treti ; Int vector " + std::to_string(n) + std::string(naming));
    if (twoWords)
        lines.push_back("\tnop");
}

std::vector<TVectorSlot> HeaderVectorSlots(const THeaderVectors& vectors) {
    const std::uint32_t width = VectorSlotWidth(vectors);
    const std::uint32_t count = HeaderVectorCount(vectors);
    // The equates by address, each address's names in file order. Those at 0 (the reset vector)
    // and past the last vector's address are never reached.
    std::vector<std::size_t> order(vectors.Equates.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return vectors.Equates[a].Value < vectors.Equates[b].Value;
    });
    auto next = order.begin();
    std::vector<TVectorSlot> slots;
    slots.reserve(count);
    for (std::uint32_t n = 1; n <= count; ++n) {
        const std::uint32_t address = n * width;
        while (next != order.end() && vectors.Equates[*next].Value < address)
            ++next;
        std::string naming;
        const auto first = next;
        for (; next != order.end() && vectors.Equates[*next].Value == address; ++next)
            naming += (next == first ? ": " : " / ") + vectors.Equates[*next].Name;
        if (first != next && !vectors.Equates[*first].Comment.empty())
            naming += ", " + vectors.Equates[*first].Comment;
        slots.push_back({n, std::move(naming)});
    }
    return slots;
}

std::vector<std::string> HeaderVectorLines(const THeaderVectors& vectors) {
    std::vector<std::string> lines;
    const bool twoWords = VectorSlotWidth(vectors) == 2;
    for (const TVectorSlot& slot : HeaderVectorSlots(vectors))
        AppendVectorSlot(lines, slot.Number, slot.Naming, twoWords);
    return lines;
}

} // namespace quorvane
