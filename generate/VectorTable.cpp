#include "generate/VectorTable.h"

#include <algorithm>
#include <numeric>

namespace quorvane {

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
        if (first != next && !names[*first].Caption.empty())
            naming += ", " + names[*first].Caption;
        slots.push_back({n, std::move(naming)});
    }
    return slots;
}

} // namespace quorvane
