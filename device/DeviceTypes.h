// The device type table: 118 AVR types in their fixed order, the families that narrow it, and
// the lookups over them. A read's device name and a pick in the type list are looked up with
// FindAvrType, which returns the row by value; the frame takes that row as its type. The type
// list and the command-line tool list names through SelectAvrTypes, by the same families.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct TTypeRow {
    std::string Name;       // upper case, as a header's ".DEVICE" line gives it once upper-cased
    std::string HeaderStem; // the header file is HeaderFileNameOf(row)
    std::int32_t IntVectors = 0;
    bool LongJumps = false; // every vector slot two program words wide

    bool operator==(const TTypeRow&) const = default;
};

inline constexpr int AvrTypeCount = 118;

// Row r of the table (1 to AvrTypeCount) is AvrTypes[r - 1].
extern const std::array<TTypeRow, AvrTypeCount> AvrTypes;

// Exact, case-sensitive lookup: the first row of that Name, or nothing.
std::optional<TTypeRow> FindAvrType(std::string_view name);

// The name of the type's header file, without a folder: its stem followed by "def.inc", as a
// pick in the type list proposes it and --device searches for it.
std::string HeaderFileNameOf(const TTypeRow& avr);

// The Names whose first prefix.size() characters equal the prefix, in row order; every Name
// for an empty prefix.
std::vector<std::string> SelectAvrTypes(std::string_view prefix);

// A family of types as the window's buttons and the tool's --list-types name it: a caption and
// the prefix that selects its types ("" selects every type).
struct TAvrFamily {
    std::string_view Caption;
    std::string_view Prefix;
};

// In the order of the window's buttons, "Any type" last.
inline constexpr std::array<TAvrFamily, 8> AvrFamilies = {{
    {"ATxmega", "ATXMEGA"},
    {"ATmega", "ATMEGA"},
    {"ATtiny", "ATTINY"},
    {"AT90CAN", "AT90CAN"},
    {"AT90USB", "AT90USB"},
    {"AT86RF", "AT86RF"},
    {"AT90S", "AT90S"},
    {"Any type", ""},
}};

} // namespace quorvane
