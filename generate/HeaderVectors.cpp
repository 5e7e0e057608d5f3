#include "generate/HeaderVectors.h"

#include <algorithm>
#include <numeric>

namespace quorvane {

void THeaderVectors::Note(std::string_view name, std::uint32_t value, std::string_view comment) {
    ++Count;
    AllEven = AllEven && value % 2 == 0;
    Largest = std::max(Largest, value);
    if (Equates.size() < MaxEquates)
        Equates.push_back({std::string(name), value, std::string(comment)});
}

void THeaderVectors::Append(const THeaderVectors& later) {
    for (const TVectorEquate& equate : later.Equates)
        Note(equate.Name, equate.Value, equate.Comment);
    // Those the later part counted without keeping them count here too.
    Count += later.Count - later.Equates.size();
    AllEven = AllEven && later.AllEven;
    Largest = std::max(Largest, later.Largest);
    if (later.IntVectorsSize)
        IntVectorsSize = later.IntVectorsSize;
}

std::uint32_t VectorSlotWidth(const THeaderVectors& vectors) {
    return vectors.AllEven ? 2 : 1;
}

std::uint32_t HeaderVectorCount(const THeaderVectors& vectors) {
    const std::uint32_t width = VectorSlotWidth(vectors);
    if (vectors.IntVectorsSize) {
        const std::uint32_t slots = *vectors.IntVectorsSize / width;
        return slots == 0 ? 0 : slots - 1;
    }
    return vectors.Largest / width;
}

void AppendVectorSlot(std::vector<std::string>& lines, std::uint32_t n, std::string_view naming,
                      bool twoWords) {
    lines.push_back("\treti ; Int vector " + std::to_string(n) + std::string(naming));
    if (twoWords)
        lines.push_back("\tnop");
}

std::vector<std::string> HeaderVectorLines(const THeaderVectors& vectors) {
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
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count) * width);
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
        AppendVectorSlot(lines, n, naming, width == 2);
    }
    return lines;
}

} // namespace quorvane
