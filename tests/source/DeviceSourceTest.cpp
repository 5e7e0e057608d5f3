// Where --device and the window's type pick find a device: the include folders first, then
// avr-libc; without avr-gcc, a device that no folder holds names the packages to install.
#include "source/DeviceSource.h"

#include "fileio/FileError.h"
#include "tests/support/Child.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

bool HasAvrGcc() {
    try {
        FindDevice("ATmega8", {});
        return true;
    } catch (const FileError&) {
        return false;
    }
}

TEST(DeviceSource, TakesTheFoldersHeaderFirst) {
    const TSourcedDevice found = FindDevice("atmega8", {QUORVANE_AVRA_DIR});
    EXPECT_EQ(found.Device.Source, TFactSource::HeaderFile);
    EXPECT_EQ(found.HeaderPath, std::string(QUORVANE_AVRA_DIR) + "/m8def.inc");
    EXPECT_FALSE(found.AvrLibc);
}

TEST(DeviceSource, TakesAvrLibcWhereNoFolderHoldsTheHeader) {
    if (!HasAvrGcc())
        GTEST_SKIP() << "avr-gcc is not installed";
    const TScratchDir empty;
    for (const char* name : {"ATmega32U4", "atmega32u4", "AT90PWM1"}) {
        SCOPED_TRACE(name);
        const TSourcedDevice found = FindDevice(name, {empty.Path().string()});
        EXPECT_EQ(found.Device.Source, TFactSource::AvrLibc);
        EXPECT_TRUE(found.AvrLibc);
        EXPECT_TRUE(found.HeaderPath.empty());
        EXPECT_EQ(found.SoughtFolders, std::vector<std::string>{empty.Path().string()});
    }
    EXPECT_EQ(FindDevice("ATmega32U4", {}).SoughtHeader, "m32U4def.inc");
    EXPECT_EQ(FindDevice("atmega1284p", {}).Device.DisplayName, "ATmega1284P");
}

TEST(DeviceSource, RefusesANameThatNoSourceKnows) {
    if (!HasAvrGcc())
        GTEST_SKIP() << "avr-gcc is not installed";
    EXPECT_THROW(FindDevice("ATmega9", {QUORVANE_AVRA_DIR}), UnknownDevice);
    // A listed type that neither describes is a missing file, not a wrong name.
    EXPECT_THROW(FindDevice("AT90USB64", {QUORVANE_AVRA_DIR}), FileError);
}

// A device that only avr-libc describes, where avr-gcc cannot be run.
TEST(DeviceSource, WithoutAvrGccNamesThePackages) {
    const TAvrGcc missing{"quorvane-no-such-avr-gcc"};
    try {
        FindDevice("ATmega32U4", {QUORVANE_AVRA_DIR}, missing);
        FAIL() << "found a device without avr-gcc";
    } catch (const FileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Cannot find \"m32U4def.inc\": not in " QUORVANE_AVRA_DIR),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("gcc-avr and avr-libc"), std::string::npos) << message;
    }
    // The folder's header needs no avr-gcc.
    EXPECT_EQ(FindDevice("ATmega8", {QUORVANE_AVRA_DIR}, missing).Device.Name, "ATMEGA8");
}

} // namespace
} // namespace quorvane::test
