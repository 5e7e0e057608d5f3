// The header file name of an avr-libc device: the type table's where it has the device, else
// the convention of avra's headers.
#include "avrlibc/HeaderFileName.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(HeaderFileName, FollowsTheConventionOfAvrasHeaders) {
    const struct {
        const char* Maker;
        const char* FileName;
    } cases[] = {
        // In the type table.
        {"ATmega32U4", "m32U4def.inc"},
        {"AT90S8535", "8535def.inc"},
        {"AT86RF401", "at86RF401def.inc"},
        {"AT90CAN32", "can32def.inc"},
        {"AT90USB1286", "usb1286def.inc"},
        // Not in it.
        {"ATmega328", "m328def.inc"},
        {"ATmega168PB", "m168PBdef.inc"},
        {"ATtiny441", "tn441def.inc"},
        {"ATxmega8E5", "ATxmega8E5def.inc"},
        {"AT90S2333", "2333def.inc"},
        {"AT90SCR100", "at90scr100def.inc"},
        {"AT90PWM1", "pwm1def.inc"},
        {"AT90PWM81", "pwm81def.inc"},
        {"ATA5782", "ata5782def.inc"},
        {"AT94K", "at94kdef.inc"},
        {"AT43USB320", "at43usb320def.inc"},
        {"M3000", "m3000def.inc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AvrLibcHeaderFileName(c.Maker), c.FileName) << c.Maker;
}

} // namespace
} // namespace quorvane
