// The device list: <avr/io.h>'s table of device tests, read from the text and from the header
// that avr-gcc's preprocessor finds, and looked up by name in any letter case.
#include "avrlibc/AvrLibcDevices.h"
#include "avrlibc/AvrLibcRead.h"
#include "fileio/FileError.h"
#include "tests/avrlibc/Toolchain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace quorvane {
namespace {

TEST(AvrLibcDevices, ReadsTheTestsOfTheIoHeadersTable) {
    const char* const text = "#ifndef _AVR_IO_H_\n"
                             "#if defined (__AVR_AT94K__)\n"
                             "#  include <avr/ioat94k.h>\n"
                             "#elif (defined __AVR_ATmega645A__)\n"
                             "#elif defined (__AVR_ATmega3250__) \n"
                             "  #  elif defined(__AVR_ATtiny4__)\n"
                             "#elif defined (__AVR_AT94K__)\n"
                             "/* #elif defined (__AVR_ATmega1__) */\n"
                             "#elif defined (__AVR_DEV_LIB_NAME__)\n"
                             "#if __AVR_ARCH__ >= 100\n"
                             "#if !defined(__COMPILING_AVR_LIBC__)\n";
    const std::vector<TAvrLibcDeviceName> expected = {{"AT94K", "at94k"},
                                                      {"ATmega645A", "atmega645a"},
                                                      {"ATmega3250", "atmega3250"},
                                                      {"ATtiny4", "attiny4"}};
    EXPECT_EQ(DevicesOfIoHeader(text), expected);
}

TEST(AvrLibcDevices, FindsANameInAnyLetterCase) {
    const std::vector<TAvrLibcDeviceName> devices = {{"ATmega32U4", "atmega32u4"},
                                                     {"AT90PWM1", "at90pwm1"}};
    for (const char* name : {"ATmega32U4", "atmega32u4", "ATMEGA32U4", "aTmEgA32u4"}) {
        const std::optional<TAvrLibcDeviceName> found = FindAvrLibcDevice(devices, name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->Maker, "ATmega32U4");
    }
    for (const char* name : {"ATmega32U", "ATmega32U44", "", "at90pwm"})
        EXPECT_FALSE(FindAvrLibcDevice(devices, name)) << name;
}

TEST(AvrLibcDevices, ListsDebiansAvrLibc) {
    QUORVANE_NEEDS("avr-gcc");
    const std::vector<TAvrLibcDeviceName> devices = AvrLibcDevices();
    EXPECT_EQ(devices.size(), 257u);
    std::set<std::string> makers;
    for (const TAvrLibcDeviceName& device : devices) {
        EXPECT_TRUE(makers.insert(device.Maker).second) << device.Maker << " twice";
        EXPECT_TRUE(IsDeviceName(device.Mmcu)) << device.Mmcu;
    }
    for (const TAvrLibcDeviceName& listed :
         {TAvrLibcDeviceName{"ATmega32U4", "atmega32u4"},
          TAvrLibcDeviceName{"AT90PWM1", "at90pwm1"},
          TAvrLibcDeviceName{"ATxmega128A1", "atxmega128a1"}, TAvrLibcDeviceName{"M3000", "m3000"}})
        EXPECT_EQ(FindAvrLibcDevice(devices, listed.Mmcu), listed) << listed.Maker;
    // avr-gcc 5.4.0 knows these; avr-libc 2.0.0 has no header for them.
    for (const char* missing : {"atmega328pb", "attiny817", "avr5"})
        EXPECT_FALSE(FindAvrLibcDevice(devices, missing)) << missing;
}

// The list's spelling and -mmcu name are those of the preprocessor's own macros
// (__AVR_ATmega32U4__, __AVR_DEVICE_NAME__) for every device: the list and a read agree.
TEST(AvrLibcDevices, EveryListedDeviceIsTheOneAvrGccNames) {
    QUORVANE_NEEDS("avr-gcc");
    for (const TAvrLibcDeviceName& device : AvrLibcDevices()) {
        const TAvrLibcRead read = ReadAvrLibcMacros(device.Mmcu);
        EXPECT_EQ(read.Device, device);
    }
}

TEST(AvrLibcDevices, ANameThatAvrLibcLacksIsRefused) {
    QUORVANE_NEEDS("avr-gcc");
    try {
        ReadAvrLibcMacros("ATmega328PB");
        FAIL() << "read a device that avr-libc has no header for";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(), "avr-libc: <avr/io.h> has no device ATMEGA328PB");
    }
}

} // namespace
} // namespace quorvane
