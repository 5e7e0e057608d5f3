// The names of the init routines as the scanner keeps them: registers with their values, bits
// after the banner of the bits (where avra's "UDR0 = 0"-style bit shares a register's name), an
// alias with the value and kind of the name it repeats, and a bit whose value only the assembler
// computes.
#include "header/Header.h"
#include "header/LineScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quorvane {
namespace {

const std::string Text = ".device ATmega8\n"
                         ".equ\tWDTCR\t= 0x21\n"
                         ".equ WDTCSR = WDTCR ; For compatibility\n"
                         ".equ MCUCSR = $34\n"
                         ".equ CPU_CCP = 1<<2\n"     // an expression: no register kept
                         ".equ WDT_CTRL = NOWHERE\n" // a name never defined: nothing
                         ".equ UNRELATED = 0x10\n"   // no name of the routines
                         "; ***** BIT DEFINITIONS ****\n"
                         ".equ WDE = 3 ; Watch Dog Enable\n"
                         ".equ MCUSR = 0 ; a bit, though named like a register\n"
                         ".equ RSTFLR = MCUCSR ; an alias keeps the register's kind\n"
                         ".equ CCP_IOREG_gc = (0xD8<<0)\n"
                         ".equ\tWDT_CEN_bm = 0x01 // Change Enable\n";

const TDeviceSymbols Expected = {
    {"WDTCR", {TSymbolKind::Register, 0x21}},           {"WDTCSR", {TSymbolKind::Register, 0x21}},
    {"MCUCSR", {TSymbolKind::Register, 0x34}},          {"MCUSR", {TSymbolKind::Bit, 0}},
    {"RSTFLR", {TSymbolKind::Register, 0x34}},          {"WDE", {TSymbolKind::Bit, 3}},
    {"CCP_IOREG_gc", {TSymbolKind::Bit, std::nullopt}}, {"WDT_CEN_bm", {TSymbolKind::Bit, 1}},
};

TEST(InitSymbols, KeepTheRoutinesNamesWithTheirKindAndValue) {
    EXPECT_EQ(ScanHeaderText(Text).InitSymbols, Expected);
}

// The banner and every equate read the same wherever a block ends.
TEST(InitSymbols, ReadTheSameAcrossBlocks) {
    for (std::size_t cut = 0; cut <= Text.size(); ++cut) {
        THeader header;
        THeaderLineScanner scanner(header);
        scanner.Feed(std::string_view(Text).substr(0, cut));
        scanner.Feed(std::string_view(Text).substr(cut));
        scanner.Finish();
        ASSERT_EQ(header.InitSymbols, Expected) << "cut at " << cut;
    }
}

// The older headers' banner has no blank after its ";".
TEST(InitSymbols, TheOlderBannerOpensTheBitsToo) {
    const THeader header =
        ScanHeaderText(".equ\tWDTCR\t=$01\n;***** Bit Definitions\n.equ\tWDE\t=3\n");
    EXPECT_EQ(header.InitSymbols, (TDeviceSymbols{{"WDTCR", {TSymbolKind::Register, 1}},
                                                  {"WDE", {TSymbolKind::Bit, 3}}}));
}

// Without the banner a name is a register, but for the suffixes of masks and group values.
TEST(InitSymbols, MasksAndGroupValuesAreBitsWithoutTheBanner) {
    const THeader header = ScanHeaderText(".equ CPU_CCP = 52\n.equ CPU_CCP_IOREG_gc = 0xD8\n");
    EXPECT_EQ(header.InitSymbols, (TDeviceSymbols{{"CPU_CCP", {TSymbolKind::Register, 52}},
                                                  {"CPU_CCP_IOREG_gc", {TSymbolKind::Bit, 0xD8}}}));
}

} // namespace
} // namespace quorvane
