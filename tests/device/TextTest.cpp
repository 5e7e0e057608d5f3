// The text rules that the frame and the scanner share: 1-based copies, searches, upper-casing of
// a to z only, and the file name part of a path.
#include "device/Text.h"

#include "tests/device/CoreTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane::test {
namespace {

struct TCopyRow : TNamedRow {
    std::string Text;
    std::ptrdiff_t Pos;
    std::size_t Count;
    std::string Expected;
};

class CopyTest : public ::testing::TestWithParam<TCopyRow> {};

TEST_P(CopyTest, YieldsWhatThereIs) {
    const TCopyRow& row = GetParam();
    EXPECT_EQ(Copy(row.Text, row.Pos, row.Count), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyTest,
                         ::testing::Values(TCopyRow{"FromStart", "abcdef", 1, 3, "abc"},
                                           TCopyRow{"FromMiddle", "abcdef", 3, 2, "cd"},
                                           TCopyRow{"PastTheEndOfText", "abcdef", 5, 255, "ef"},
                                           TCopyRow{"LastCharacter", "abcdef", 6, 1, "f"},
                                           TCopyRow{"JustPastTheEnd", "abcdef", 7, 1, ""},
                                           TCopyRow{"FarPastTheEnd", "abcdef", 1000, 5, ""},
                                           TCopyRow{"ZeroCountsAsOne", "abcdef", 0, 2, "ab"},
                                           TCopyRow{"NegativeCountsAsOne", "abcdef", -7, 3, "abc"},
                                           TCopyRow{"NothingWanted", "abcdef", 2, 0, ""},
                                           TCopyRow{"EmptyText", "", 1, 3, ""}),
                         TRowName{});

TEST(PosTest, GivesTheFirstOccurrenceFromOneOrZero) {
    EXPECT_EQ(Pos("=", "=x"), 1U);
    EXPECT_EQ(Pos("=", "a = b = c"), 3U);
    EXPECT_EQ(Pos("PORT", ".EQU PORTB3 = 3"), 6U);
    EXPECT_EQ(Pos("=", ".EQU SRAM_START 0X60"), 0U);
    EXPECT_EQ(Pos("=", ""), 0U);
}

TEST(UpperAsciiTest, ChangesOnlyTheLettersAToZ) {
    const std::string in = "az AZ 09 `{@[ \t\xE4\xF6\xB5\x80\xFF m8def";
    EXPECT_EQ(UpperAscii(in), "AZ AZ 09 `{@[ \t\xE4\xF6\xB5\x80\xFF M8DEF");
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const char expected = (c >= 'a' && c <= 'z') ? static_cast<char>(code - 32) : c;
        ASSERT_EQ(UpperAscii(c), expected) << "code " << code;
    }
}

struct TFileNameRow : TNamedRow {
    std::string Path;
    std::string Expected;
};

class FileNamePartTest : public ::testing::TestWithParam<TFileNameRow> {};

TEST_P(FileNamePartTest, DropsTheFolder) {
    EXPECT_EQ(FileNamePart(GetParam().Path), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FileNamePartTest,
    ::testing::Values(TFileNameRow{"Absolute", "/usr/share/avra/m8def.inc", "m8def.inc"},
                      TFileNameRow{"Relative", "avra/tn10def.inc", "tn10def.inc"},
                      TFileNameRow{"NoFolder", "m8def.inc", "m8def.inc"},
                      TFileNameRow{"FolderOnly", "/usr/share/avra/", ""},
                      TFileNameRow{"Empty", "", ""},
                      TFileNameRow{"BlanksKept", "/tmp/my header def.inc", "my header def.inc"}),
    TRowName{});

#ifndef _WIN32
// Outside Windows "\" and ":" are ordinary characters of a file name.
TEST(FileNamePartOutsideWindows, KeepsBackslashAndColon) {
    EXPECT_EQ(FileNamePart("/tmp/a\\b:c.inc"), "a\\b:c.inc");
}
#endif

} // namespace
} // namespace quorvane::test
