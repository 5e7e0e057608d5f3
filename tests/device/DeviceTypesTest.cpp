// The device type table, the lookup by name, the prefix selection behind the type list and the
// families that narrow it.
#include "device/DeviceTypes.h"

#include "device/Text.h"
#include "tests/device/NamedRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::test {
namespace {

std::vector<std::string> NamesOfRows(const std::vector<int>& rows) {
    std::vector<std::string> names;
    for (const int row : rows)
        names.emplace_back(AvrTypes[static_cast<std::size_t>(row - 1)].Name);
    return names;
}

std::vector<int> RowRange(int first, int last) {
    std::vector<int> rows;
    for (int row = first; row <= last; ++row)
        rows.push_back(row);
    return rows;
}

// The rows' contents are checked against avra's headers (tests/header/AvraHeadersTest.cpp);
// here, what every row must be for the lookups to work.
TEST(AvrTypeTable, EveryRowIsWholeAndFoundByItsOwnName) {
    ASSERT_EQ(AvrTypes.size(), 118u);
    for (const TTypeRow& row : AvrTypes) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(UpperAscii(row.Name), row.Name); // as a header's device line reads, upper-cased
        EXPECT_FALSE(row.HeaderStem.empty());
        EXPECT_GE(row.IntVectors, 0);
        const std::optional<TTypeRow> found = FindAvrType(row.Name);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->HeaderStem, row.HeaderStem); // the first row of a name is its own
        EXPECT_EQ(found->IntVectors, row.IntVectors);
        EXPECT_EQ(found->LongJumps, row.LongJumps);
    }
}

struct TMissRow : TNamedRow {
    std::string Query;
};

class FindAvrTypeMiss : public ::testing::TestWithParam<TMissRow> {};

// A miss finds nothing, whatever was found before: a lookup keeps nothing.
TEST_P(FindAvrTypeMiss, FindsNothing) {
    const std::string& query = GetParam().Query;
    EXPECT_FALSE(FindAvrType(query));
    ASSERT_TRUE(FindAvrType("ATMEGA640"));
    EXPECT_FALSE(FindAvrType(query));
}

INSTANTIATE_TEST_SUITE_P(
    Names, FindAvrTypeMiss,
    ::testing::Values(TMissRow{"LowerCase", "atmega8"}, TMissRow{"MixedCase", "ATmega8"},
                      TMissRow{"TrailingBlank", "ATMEGA8 "}, TMissRow{"LeadingBlank", " ATMEGA8"},
                      TMissRow{"TrailingCarriageReturn", "ATMEGA8\r"}, TMissRow{"Empty", ""},
                      TMissRow{"PrefixOfNames", "ATMEGA"}, TMissRow{"OneCharacterMore", "ATMEGA8X"},
                      TMissRow{"HeaderStem", "m8"},
                      TMissRow{"EmbeddedZero", std::string("ATMEGA8\0", 8)},
                      TMissRow{"NotInTable", "ATMEGA64"}),
    TRowName{});

struct TSelectRow : TNamedRow {
    std::string Prefix;
    std::vector<int> Rows;
};

class SelectAvrTypesTest : public ::testing::TestWithParam<TSelectRow> {};

TEST_P(SelectAvrTypesTest, ListsMatchesInRowOrder) {
    EXPECT_EQ(SelectAvrTypes(GetParam().Prefix), NamesOfRows(GetParam().Rows));
}

INSTANTIATE_TEST_SUITE_P(
    , SelectAvrTypesTest,
    ::testing::Values(
        TSelectRow{"Xmega", "ATXMEGA", RowRange(11, 16)},
        TSelectRow{"Mega", "ATMEGA", RowRange(20, 81)},
        TSelectRow{"Tiny", "ATTINY", RowRange(88, 110)},
        TSelectRow{"Can", "AT90CAN", RowRange(17, 19)},
        TSelectRow{"Usb", "AT90USB", RowRange(111, 118)}, TSelectRow{"Rf", "AT86RF", {10}},
        TSelectRow{"Classic", "AT90S", RowRange(1, 9)},
        TSelectRow{"NoPrefix", "", RowRange(1, 118)},
        // Not one of the family buttons, but the same rule: the PWM rows belong to no family.
        TSelectRow{"Pwm", "AT90PWM", RowRange(82, 87)},
        TSelectRow{"CommonStart", "AT", RowRange(1, 118)},
        TSelectRow{"ScatteredRows", "ATMEGA8", {20, 21, 37, 38, 39, 80, 81}},
        TSelectRow{"WholeName", "ATTINY2313", {110}}, TSelectRow{"NoNameBeginsWithIt", "XYZ", {}},
        TSelectRow{"MixedCase", "ATmega", {}}, TSelectRow{"LowerCase", "attiny", {}},
        TSelectRow{"LongerThanAnyName", "ATXMEGA256A3BX", {}},
        TSelectRow{"NameWithTrailingBlank", "ATMEGA8 ", {}}),
    TRowName{});

TEST(SelectAvrTypesSequence, NoPrefixAfterAFamilyGivesBackEveryName) {
    ASSERT_EQ(SelectAvrTypes("AT90USB").size(), 8U);
    ASSERT_TRUE(SelectAvrTypes("ATmega").empty());
    EXPECT_EQ(SelectAvrTypes(""), NamesOfRows(RowRange(1, 118)));
}

// Each family button's prefix selects the types that its caption names, and "Any type" all.
TEST(AvrFamiliesTest, EachPrefixSelectsItsCaptionsTypes) {
    for (const TAvrFamily& family : AvrFamilies) {
        SCOPED_TRACE(std::string(family.Caption));
        const std::vector<std::string> names = SelectAvrTypes(family.Prefix);
        ASSERT_FALSE(names.empty());
        if (family.Prefix.empty()) {
            EXPECT_EQ(family.Caption, "Any type");
            EXPECT_EQ(names.size(), AvrTypes.size());
        } else {
            EXPECT_EQ(UpperAscii(family.Caption), family.Prefix);
        }
    }
}

// The name a pick proposes: the stem exactly as the table spells it, then "def.inc".
TEST(HeaderFileNameOfTest, IsTheStemFollowedByDefInc) {
    const std::vector<std::pair<int, std::string>> rows = {{1, "1200def.inc"},
                                                           {10, "at86RF401def.inc"},
                                                           {11, "ATxmega64A1def.inc"},
                                                           {21, "m8def.inc"},
                                                           {118, "usb1287def.inc"}};
    for (const auto& [row, expected] : rows)
        EXPECT_EQ(HeaderFileNameOf(AvrTypes[static_cast<std::size_t>(row - 1)]), expected);
    EXPECT_EQ(HeaderFileNameOf(TTypeRow{}), "def.inc");
}

} // namespace
} // namespace quorvane::test
