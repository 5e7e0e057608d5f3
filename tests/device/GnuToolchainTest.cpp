// The toolchain's device lists against the toolchain that the set-up installs: every device of
// avr-gcc's device-specs folder, and no other name, is known; avr-libc's devices are among them.
#include "device/GnuToolchain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

const fs::path DeviceSpecs = "/usr/lib/gcc/avr/5.4.0/device-specs";

// The architectures have specs files of their own; they are no devices.
bool IsArchitecture(const std::string& name) {
    return name.rfind("avr", 0) == 0 &&
           name.find_first_not_of("avrxmegatiny0123456789") == std::string::npos;
}

TEST(GnuToolchain, KnowsEveryDeviceOfAvrGccsDeviceSpecs) {
    ASSERT_TRUE(fs::is_directory(DeviceSpecs)) << DeviceSpecs << ": is gcc-avr installed?";
    int devices = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(DeviceSpecs)) {
        const std::string name = entry.path().filename().string().substr(6); // after "specs-"
        if (IsArchitecture(name)) {
            EXPECT_FALSE(GccKnowsDevice(name)) << name;
            continue;
        }
        ++devices;
        EXPECT_TRUE(GccKnowsDevice(name)) << name;
    }
    EXPECT_EQ(devices, 272);
}

struct TDeviceRow {
    const char* Name;
    bool Gcc;
    bool AvrLibc;
};

TEST(GnuToolchain, AvrLibcHasTheClassicAndXmegaPartsButNotTheNewer) {
    for (const TDeviceRow& row :
         {TDeviceRow{"atmega328p", true, true}, TDeviceRow{"at90s1200", true, true},
          TDeviceRow{"atxmega128d3", true, true}, TDeviceRow{"attiny10", true, true},
          TDeviceRow{"atmega328pb", true, false}, TDeviceRow{"attiny1614", true, false},
          TDeviceRow{"attiny816", true, false}, TDeviceRow{"attiny402", false, false},
          TDeviceRow{"atmega4809", false, false}, TDeviceRow{"avr128da48", false, false},
          TDeviceRow{"ATMEGA328P", false, false}, TDeviceRow{"", false, false}}) {
        EXPECT_EQ(GccKnowsDevice(row.Name), row.Gcc) << row.Name;
        EXPECT_EQ(AvrLibcHasDevice(row.Name), row.AvrLibc) << row.Name;
    }
}

} // namespace
} // namespace quorvane
