// Every device header that Debian's avra ships, scanned as a user would pick it: each names its
// device, and the frame of each device in the type table has that type's vector table.
#include "device/IntU.h"
#include "device/Text.h"
#include "generate/SourceFrame.h"
#include "header/HeaderScanner.h"
#include "tests/device/CoreTestFixture.h"
#include "tests/device/TypeRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> AvraHeaderNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(QUORVANE_AVRA_DIR, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() > 7 &&
            name.compare(name.size() - 7, 7, "def.inc") == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The set-up installs avra; without its headers this whole group would pass by running nothing.
TEST(AvraHeaderFolder, HoldsDeviceHeaders) {
    ASSERT_TRUE(fs::is_directory(QUORVANE_AVRA_DIR)) << QUORVANE_AVRA_DIR << " is missing";
    EXPECT_FALSE(AvraHeaderNames().empty()) << "no *def.inc in " << QUORVANE_AVRA_DIR;
}

class AvraHeader : public TCoreParamTest<std::string> {};

TEST_P(AvraHeader, NamesItsDeviceAndSizesTheVectorTable) {
    const std::string& name = GetParam();
    TGenerationSettings settings;
    ReadHeaderFile(std::string(QUORVANE_AVRA_DIR) + "/" + name, settings);
    EXPECT_EQ(settings.HeaderFileName, name);
    ASSERT_FALSE(settings.DeviceName.empty());
    EXPECT_EQ(settings.DeviceName.find_first_of("\r\n"), std::string::npos);

    const TTypeRow* row = FindTypeRow(settings.DeviceName);
    ASSERT_EQ(settings.TypeKnown, row != nullptr) << settings.DeviceName;
    if (row == nullptr)
        return; // a device the type table does not know: its name is all there is to check
    // A pick of the type proposes this very file (the command-line tool ignores letter case).
    EXPECT_EQ(UpperAscii(HeaderFileNameOf(CurrentAvr)), UpperAscii(name));

    const TLines lines = BuildSourceFrame(settings, TFrameOptions{});
    const auto org = std::find(lines.begin(), lines.end(), ".ORG $0000");
    ASSERT_NE(org, lines.end());
    ASSERT_NE(org + 1, lines.end());
    EXPECT_EQ(org[1], row->LongJumps ? "\tjmp Main ; Reset vector" : "\trjmp Main ; Reset vector");
    // The vector table runs from the reset vector to the ";" that opens the services banner.
    const auto end = std::find(org + 2, lines.end(), ";");
    ASSERT_NE(end, lines.end());
    const TLines vectors(org + 2, end);
    const std::size_t width = row->LongJumps ? 2 : 1;
    ASSERT_EQ(vectors.size(), static_cast<std::size_t>(row->IntVectors) * width)
        << settings.DeviceName;
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        if (i % width == 0)
            EXPECT_EQ(vectors[i], "\treti ; Int vector " + std::to_string(i / width + 1));
        else
            EXPECT_EQ(vectors[i], "\tnop");
    }
}

std::string HeaderTestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.size() - 4); // without ".inc"
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = 'X';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Avra, AvraHeader, ::testing::ValuesIn(AvraHeaderNames()), HeaderTestName);

} // namespace
} // namespace quorvane::test
