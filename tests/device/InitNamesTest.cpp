// The names that the readers keep for the init routines: a lookup by binary search, which needs
// the table in byte order with each name once.
#include "device/InitNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace quorvane {
namespace {

TEST(InitNames, AreInByteOrderEachOnce) {
    const auto names = InitNames();
    EXPECT_TRUE(std::adjacent_find(names.begin(), names.end(),
                                   [](std::string_view a, std::string_view b) { return a >= b; }) ==
                names.end());
}

TEST(InitNames, FindEachNameInItsExactSpellingAlone) {
    for (const std::string_view name : InitNames())
        EXPECT_TRUE(IsInitName(name)) << name;
    for (const std::string_view other : {"wdtcsr", "WDTCSR0", "WDT", "", "CCP_IOREG_GC"})
        EXPECT_FALSE(IsInitName(other)) << other;
}

} // namespace
} // namespace quorvane
