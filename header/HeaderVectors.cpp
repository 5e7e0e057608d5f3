#include "header/HeaderVectors.h"

#include <algorithm>

namespace quorvane {

void THeaderVectors::Note(std::string_view name, std::uint32_t value, std::string_view comment) {
    ++Count;
    AllEven = AllEven && value % 2 == 0;
    Largest = std::max(Largest, value);
    if (Equates.size() < MaxEquates)
        Equates.push_back({std::string(name), value, std::string(comment)});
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

} // namespace quorvane
