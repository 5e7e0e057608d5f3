// The text rules that the frame and the scanner share: upper-casing of a to z only, and the file
// name part of a path.
#include "device/Text.h"

#include "tests/device/NamedRows.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane::test {
namespace {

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
