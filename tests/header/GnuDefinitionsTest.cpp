// The header's definitions in GNU form: what becomes of each kind of line, the defines first,
// and the scanner's line ends.
#include "header/GnuDefinitions.h"

#include "fileio/FileError.h"
#include "tests/support/CoreFileTest.h"

#include <gtest/gtest.h>

namespace quorvane::test {
namespace {

struct TDefinitionRow : TNamedRow {
    std::string Text;
    TGnuDefinitions Expected;
};

class GnuDefinitions : public testing::TestWithParam<TDefinitionRow> {};

TEST_P(GnuDefinitions, TurnLinesToGnu) {
    EXPECT_EQ(GnuDefinitionsOfText(GetParam().Text), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    , GnuDefinitions,
    testing::Values(
        TDefinitionRow{
            "EquWithComment", ".equ\tSPL\t= 0x3d ; Stack Pointer Low\n", {".equ SPL, 0x3d"}},
        TDefinitionRow{"DollarHex",
                       ".EQU SRAM_START = $0060\n.equ X = ($1F+$a0)\n",
                       {".equ SRAM_START, 0x0060", ".equ X, (0x1F+0xa0)"}},
        TDefinitionRow{
            "SlashComment", ".equ CPU_SPL = 61\t\t// Stack Pointer Low\n", {".equ CPU_SPL, 61"}},
        TDefinitionRow{"ExpressionAndName",
                       ".equ WDDE = WDTOE ; For compatibility\n.equ A = (0x01<<2)\n",
                       {".equ WDDE, WDTOE", ".equ A, (0x01<<2)"}},
        // An equate that divides by a define further down still sees its value.
        TDefinitionRow{
            "DefinesComeFirst",
            ".equ FLASHEND = (PROGMEM_END / 2)\n#define PROGMEM_END (0x0000 + 0x2000 - 1)\n"
            "#define INTERNAL_SRAM_START 0x3E00 // start\n",
            {".equ PROGMEM_END, (0x0000 + 0x2000 - 1)", ".equ INTERNAL_SRAM_START, 0x3E00",
             ".equ FLASHEND, (PROGMEM_END / 2)"}},
        TDefinitionRow{"RegisterNamesArePreprocessorDefines",
                       ".def\tXH\t= r27\n.DEF ZL =r30\n",
                       {"#define XH r27", "#define ZL r30"}},
        TDefinitionRow{"IndentedAndMixedCase",
                       "  .Equ\tPORTB3 = 3\n\t#define N 4\n",
                       {".equ N, 4", ".equ PORTB3, 3"}},
        TDefinitionRow{"GuardsPragmasAndDeviceLeftOut",
                       "#ifndef _M8DEF_INC_\n#define _M8DEF_INC_\n#pragma partinc 0\n"
                       ".device ATmega8\n; .equ IN_COMMENT = 1\n.list\n#endif\n",
                       {}},
        TDefinitionRow{"MalformedLinesLeftOut",
                       ".equ NOVALUE =\n.equ NOEQUALS 3\n.equ = 3\n#define F(x) x\n.equate A = 1\n",
                       {}},
        TDefinitionRow{"EveryLineEnd",
                       ".equ A = 1\r\n.equ B = 2\r.equ C = 3\n.equ D = 4",
                       {".equ A, 1", ".equ B, 2", ".equ C, 3", ".equ D, 4"}},
        TDefinitionRow{"ZeroByteEndsTheText",
                       std::string(".equ A = 1\n.equ B = 2") + '\0' + ".equ C = 3\n",
                       {".equ A, 1", ".equ B, 2"}}),
    TRowName{});

class GnuDefinitionsFile : public TCoreFileTest {};

TEST_F(GnuDefinitionsFile, ReadsLinesLongerThanABlock) {
    const std::string value(100000, '1');
    const std::string path = Write("long.inc", ".equ LONG = " + value + "\n.equ B = 2\n");
    EXPECT_EQ(ReadGnuDefinitions(path, TFileKinds::RegularOnly),
              (TGnuDefinitions{".equ LONG, " + value, ".equ B, 2"}));
}

TEST_F(GnuDefinitionsFile, MissingFileNamesIt) {
    const std::string path = (dir_ / "none.inc").string();
    try {
        ReadGnuDefinitions(path, TFileKinds::AnyReadable);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace quorvane::test
