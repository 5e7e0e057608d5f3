// The device type table: 118 AVR types in their fixed order, the current type, and the
// lookups over them. The header scanner and a pick in the type list call FindAvrType; the
// frame reads CurrentAvr while the settings say the type is known; the type list and the
// command-line tool list names through SelectAvrTypes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct TAvr {
    std::string Name;       // upper case, as a header's ".DEVICE" line gives it once upper-cased
    std::string HeaderStem; // the header file is HeaderFileNameOf(row)
    std::int32_t IntVectors = 0;
    bool LongJumps = false; // every vector slot two program words wide
};

inline constexpr int AvrTypeCount = 118;

// Row r of the table (1 to AvrTypeCount) is AvrTypes[r - 1].
extern const std::array<TAvr, AvrTypeCount> AvrTypes;

// A copy of the row that the last successful lookup found; empty at start.
extern TAvr CurrentAvr;

// Exact, case-sensitive lookup. A hit copies the row into CurrentAvr; a miss changes nothing.
bool FindAvrType(std::string_view name);

// The name of the type's header file, without a folder: its stem followed by "def.inc", as a
// pick in the type list proposes it and --device searches for it.
std::string HeaderFileNameOf(const TAvr& avr);

// The Names whose first prefix.size() characters equal the prefix, in row order; every Name
// for an empty prefix.
std::vector<std::string> SelectAvrTypes(std::string_view prefix);

} // namespace quorvane
