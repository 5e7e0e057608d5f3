// The direction values that the frame loads for a port, from its eight output boxes and the
// header's names of the direction bits.
#include "generate/DirectionMask.h"

#include "header/HeaderDevice.h"
#include "header/LineScanner.h"
#include "tests/device/NamedRows.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace quorvane::test {
namespace {

// Every DDA<n> and DDB<n>, as avra's headers of ports A and B have them, with a port-pin symbol
// of each, which makes the port the device's.
std::string ClassicNames() {
    std::string text = ".equ\tPORTA0\t= 0\n.equ\tPORTB0\t= 0\n";
    for (const char letter : {'A', 'B'}) {
        for (int pin = 0; pin < 8; ++pin)
            text += ".equ\tDD" + std::string(1, letter) + std::to_string(pin) +
                    "\t= " + std::to_string(pin) + "\n";
    }
    return text;
}

// The ATtiny85's port B: DDB0 to DDB5, no DDB6 or DDB7.
const std::string SixPins = ".equ\tPORTB0\t= 0\n.equ\tDDB0\t= 0\n.equ\tDDB1\t= 1\n.equ\tDDB2\t= 2\n"
                            ".equ\tDDB3\t= 3\n.equ\tDDB4\t= 4\n.equ\tDDB5\t= 5\n";
// A newer pack header: DDRB0 and DDRB3 only.
const std::string PackNames = ".equ\tPORTB0\t= 0\n.equ\tDDRB0\t= 0 ; \n.equ\tDDRB3\t= 3 ; \n";
// An AVR8X header names no direction bits, and where it would, the port's own register takes
// the bit numbers all the same.
const std::string Avr8x = ".equ CPU_SPL = 61\n.equ PORTB_DIR = 1056\n.equ DDB0 = 0\n";

struct TMaskRow : TNamedRow {
    std::string Header;
    char Port;
    TPinChecks Checked;
    std::string Expected;
};

class BuildDirMaskTest : public ::testing::TestWithParam<TMaskRow> {};

TEST_P(BuildDirMaskTest, JoinsPinTermsInOrder) {
    const TMaskRow& row = GetParam();
    EXPECT_EQ(BuildDirMask(DeviceOf(ScanHeaderText(row.Header)), row.Port, row.Checked),
              row.Expected);
}

constexpr bool X = true;
constexpr bool O = false;

INSTANTIATE_TEST_SUITE_P(
    , BuildDirMaskTest,
    ::testing::Values(
        TMaskRow{"NoBoxChecked", ClassicNames(), 'B', {O, O, O, O, O, O, O, O}, "0"},
        TMaskRow{"OnlyB3", ClassicNames(), 'B', {O, O, O, X, O, O, O, O}, "(1<<DDB3)"},
        TMaskRow{"B0B3B7",
                 ClassicNames(),
                 'B',
                 {X, O, O, X, O, O, O, X},
                 "(1<<DDB0)|(1<<DDB3)|(1<<DDB7)"},
        TMaskRow{"AllEightOfB",
                 ClassicNames(),
                 'B',
                 {X, X, X, X, X, X, X, X},
                 "(1<<DDB0)|(1<<DDB1)|(1<<DDB2)|(1<<DDB3)|(1<<DDB4)|(1<<DDB5)|(1<<DDB6)|(1<<DDB7)"},
        TMaskRow{"A1A2", ClassicNames(), 'A', {O, X, X, O, O, O, O, O}, "(1<<DDA1)|(1<<DDA2)"},
        TMaskRow{"A6A7", ClassicNames(), 'A', {O, O, O, O, O, O, X, X}, "(1<<DDA6)|(1<<DDA7)"},
        TMaskRow{"NoBoxCheckedOnA", ClassicNames(), 'A', {O, O, O, O, O, O, O, O}, "0"},
        TMaskRow{"PackNames", PackNames, 'B', {X, O, O, X, O, O, O, O}, "(1<<DDRB0)|(1<<DDRB3)"},
        TMaskRow{"PinTheHeaderDoesNotName",
                 SixPins,
                 'B',
                 {X, O, O, O, O, X, O, X},
                 "(1<<DDB0)|(1<<DDB5)|(1<<7)"},
        TMaskRow{"PackNamesAndBitNumbers",
                 PackNames,
                 'B',
                 {O, X, O, X, O, O, O, O},
                 "(1<<1)|(1<<DDRB3)"},
        TMaskRow{"NoNamesAtAll", "", 'D', {X, O, O, O, O, O, X, O}, "(1<<0)|(1<<6)"},
        TMaskRow{
            "OtherPortsNamesDoNotCount", ClassicNames(), 'C', {O, O, X, O, O, O, O, O}, "(1<<2)"},
        TMaskRow{
            "ModernCoreTakesBitNumbers", Avr8x, 'B', {X, X, O, O, O, O, O, O}, "(1<<0)|(1<<1)"}),
    TRowName{});

// The output pins are kept by port letter: a byte that is no letter A to Z reaches no table.
TEST(OutputPins, TakeOnlyPortLetters) {
    TOutputPins pins;
    pins.Of('Z')[7] = true;
    EXPECT_TRUE(pins.AnyOf('Z'));
    EXPECT_FALSE(pins.AnyOf('A'));
    EXPECT_THROW(pins.Of('1'), std::out_of_range);
    EXPECT_THROW(static_cast<void>(pins.AnyOf('[')), std::out_of_range);
}

} // namespace
} // namespace quorvane::test
