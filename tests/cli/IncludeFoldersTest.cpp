#include "cli/IncludeFolders.h"

#include "tests/support/Child.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quorvane::cli {
namespace {

namespace fs = std::filesystem;

// A tree of device packs as Microchip Studio installs them, with what must not match: a pack
// folder without the suffix, a file where a version folder would be, and a version without the
// headers' folder.
class IncludeFolders : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* dir :
             {"packs/ATmega_DFP/1.7.374/avrasm/inc", "packs/ATmega_DFP/1.10.348/avrasm/inc",
              "packs/ATmega_DFP/1.9.9/avrasm/inc", "packs/ATtiny_DFP/2.0.1/avrasm/inc",
              "packs/Other/1.0.0/avrasm/inc", "packs/XMEGA_DFP/1.0.0/gcc"})
            fs::create_directories(dir_ / dir);
        test::WriteBytes(dir_ / "packs/AVR-Dx_DFP", "a file, not a pack");
    }

    std::string Under(const std::string& tail) const { return (dir_ / tail).string(); }

    test::TScratchDir dir_;
};

TEST_F(IncludeFolders, PackVersionsNewestFirstAndOnlyWhereTheHeadersFolderIs) {
    EXPECT_EQ(ExpandFolderPattern(Under("packs/*_DFP/*/avrasm/inc")),
              (std::vector<std::string>{Under("packs/ATtiny_DFP/2.0.1/avrasm/inc"),
                                        Under("packs/ATmega_DFP/1.10.348/avrasm/inc"),
                                        Under("packs/ATmega_DFP/1.9.9/avrasm/inc"),
                                        Under("packs/ATmega_DFP/1.7.374/avrasm/inc")}));
}

TEST_F(IncludeFolders, StarMatchesAnyRunWithinOnePart) {
    EXPECT_EQ(ExpandFolderPattern(Under("packs/AT*a_DFP")),
              (std::vector<std::string>{Under("packs/ATmega_DFP")}));
    EXPECT_EQ(ExpandFolderPattern(Under("packs/*")),
              (std::vector<std::string>{Under("packs/XMEGA_DFP"), Under("packs/Other"),
                                        Under("packs/ATtiny_DFP"), Under("packs/ATmega_DFP")}));
}

TEST_F(IncludeFolders, PatternThatMatchesNothingNamesNoFolder) {
    EXPECT_TRUE(ExpandFolderPattern(Under("packs/*_DFP/*/avrasm/lib")).empty());
    EXPECT_TRUE(ExpandFolderPattern(Under("missing/*/inc")).empty());
}

TEST_F(IncludeFolders, FolderWithoutStarIsItselfWhetherItExistsOrNot) {
    EXPECT_EQ(ExpandFolderPattern(Under("missing")), (std::vector<std::string>{Under("missing")}));
}

} // namespace
} // namespace quorvane::cli
