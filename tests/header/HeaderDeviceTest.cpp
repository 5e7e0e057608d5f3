// The device that a real header describes, as the frame is planned from it: its core, stack
// pointer, sleep register and ports, including the parts whose headers name them their own way
// (the 8-bit SP, the ATtiny28's port control register, ports of one direction only).
#include "header/HeaderDevice.h"

#include "header/HeaderScanner.h"
#include "tests/device/NamedRows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quorvane::test {
namespace {

// A port as text: its letter, its pins' digits, then "=REGISTER" for its direction register, "in"
// for an input-only port or "out" for an output-only one ("A013=PACR").
std::string PortText(const TDevicePort& port) {
    std::string text(1, port.Letter);
    for (std::size_t pin = 0; pin < 8; ++pin) {
        if (port.Pins.test(pin))
            text += static_cast<char>('0' + pin);
    }
    if (port.Direction)
        return text + "=" + port.Direction->Register +
               (port.Direction->Store == TStore::Sts ? " sts" : "");
    return text + (port.InputOnly ? " in" : " out");
}

struct TDeviceRow : TNamedRow {
    std::string File;
    TCore Core;
    std::string StackLow, StackHigh; // both empty: no stack set-up
    std::string Sleep;
    std::vector<std::string> Ports;
};

class AvraHeaderDevice : public ::testing::TestWithParam<TDeviceRow> {};

TEST_P(AvraHeaderDevice, HasTheFactsItsHeaderNames) {
    const TDeviceRow& row = GetParam();
    const std::filesystem::path path = std::filesystem::path(QUORVANE_AVRA_DIR) / row.File;
    const TDevice device = DeviceOf(ReadHeaderFile(path.string()));
    EXPECT_EQ(device.Core, row.Core);
    EXPECT_EQ(device.Source, TFactSource::HeaderFile);
    EXPECT_EQ(device.HeaderFileName, row.File);
    const TStackPointer stack = device.Stack.value_or(TStackPointer{});
    EXPECT_EQ(stack.Low, row.StackLow);
    EXPECT_EQ(stack.High, row.StackHigh);
    ASSERT_TRUE(device.Sleep);
    EXPECT_EQ(device.Sleep->Register.Register, row.Sleep);
    std::vector<std::string> ports;
    for (const TDevicePort& port : device.Ports)
        ports.push_back(PortText(port));
    EXPECT_EQ(ports, row.Ports);
}

const std::string Eight = "01234567";

INSTANTIATE_TEST_SUITE_P(
    Avra, AvraHeaderDevice,
    ::testing::Values(
        TDeviceRow{{"ATmega8"},
                   "m8def.inc",
                   TCore::Classic,
                   "SPL",
                   "SPH",
                   "MCUCR",
                   {"B" + Eight + "=DDRB", "C0123456=DDRC", "D" + Eight + "=DDRD"}},
        // The 8-bit stack pointer of parts with at most 256 bytes of data space.
        TDeviceRow{{"AT90S4433"},
                   "4433def.inc",
                   TCore::Classic,
                   "SP",
                   "",
                   "MCUCR",
                   {"B012345=DDRB", "C012345=DDRC", "D" + Eight + "=DDRD"}},
        TDeviceRow{{"ATtiny26"},
                   "tn26def.inc",
                   TCore::Classic,
                   "SP",
                   "",
                   "MCUCR",
                   {"A" + Eight + "=DDRA", "B" + Eight + "=DDRB"}},
        // Without SRAM: a hardware stack alone.
        TDeviceRow{{"AT90S1200"},
                   "1200def.inc",
                   TCore::Classic,
                   "",
                   "",
                   "MCUCR",
                   {"B" + Eight + "=DDRB", "D0123456=DDRD"}},
        // Port A's direction bits are in PACR; port B is input only.
        TDeviceRow{{"ATtiny28"},
                   "tn28def.inc",
                   TCore::Classic,
                   "",
                   "",
                   "MCUCS",
                   {"A013=PACR", "B in", "D" + Eight + "=DDRD"}},
        // Port C is output only, port F input only; ports past the I/O space by sts.
        TDeviceRow{{"ATmega103"},
                   "m103def.inc",
                   TCore::Classic,
                   "SPL",
                   "SPH",
                   "MCUCR",
                   {"A" + Eight + "=DDRA", "B" + Eight + "=DDRB", "C" + Eight + " out",
                    "D" + Eight + "=DDRD", "E" + Eight + "=DDRE", "F in"}},
        TDeviceRow{{"ATmega2560"},
                   "m2560def.inc",
                   TCore::Classic,
                   "SPL",
                   "SPH",
                   "SMCR",
                   {"A" + Eight + "=DDRA", "B" + Eight + "=DDRB", "C" + Eight + "=DDRC",
                    "D" + Eight + "=DDRD", "E" + Eight + "=DDRE", "F" + Eight + "=DDRF",
                    "G012345=DDRG", "H" + Eight + "=DDRH sts", "J" + Eight + "=DDRJ sts",
                    "K" + Eight + "=DDRK sts", "L" + Eight + "=DDRL sts"}},
        TDeviceRow{
            {"ATtiny10"}, "tn10def.inc", TCore::Reduced, "SPL", "SPH", "SMCR", {"B0123=DDRB"}}),
    TRowName{});

} // namespace
} // namespace quorvane::test
