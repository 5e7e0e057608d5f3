// The header's own vector table: the vector equates that the scanner collects from a header
// (".equ INT0addr = 0x0001 ; External Interrupt Request 0") and its INT_VECTORS_SIZE, with the
// slot width and the count that follow from them. They are facts of one read; the frame sizes
// and names its vector table from them where the header is the vector source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct TVectorEquate {
    std::string Name;        // as written, ending in "addr" or "_vect"
    std::uint32_t Value = 0; // the vector's word address
    std::string Comment;     // after the ";", trimmed of blanks and tabs; may be empty

    bool operator==(const TVectorEquate&) const = default;
};

struct THeaderVectors {
    // No vector table comes near either bound; they keep a scan's memory and the frame's length
    // independent of the file.
    static constexpr std::uint32_t MaxValue = 0xFFFF;
    static constexpr std::size_t MaxEquates = 4096;

    // Every vector equate counts for the slot width and the count; the first MaxEquates of them,
    // in file order, are kept with their names and comments.
    std::vector<TVectorEquate> Equates;
    std::size_t Count = 0;
    bool AllEven = true;
    std::uint32_t Largest = 0;
    std::optional<std::uint32_t> IntVectorsSize; // the last INT_VECTORS_SIZE line's value

    void Note(std::string_view name, std::uint32_t value, std::string_view comment);

    bool operator==(const THeaderVectors&) const = default;
};

// The slot width W in words: 2 when every vector equate's value is even, else 1.
std::uint32_t VectorSlotWidth(const THeaderVectors& vectors);

// The count N of interrupt vectors after the reset vector: INT_VECTORS_SIZE / W - 1, or without
// INT_VECTORS_SIZE the largest vector value / W.
std::uint32_t HeaderVectorCount(const THeaderVectors& vectors);

} // namespace quorvane
