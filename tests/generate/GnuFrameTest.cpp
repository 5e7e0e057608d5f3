// The GNU frame: what it is built for (the -mmcu name and where the definitions come from), its
// lines beside the avrasm frame's for the same plan, and the one call that gives either.
#include "generate/Frame.h"

#include "generate/GnuTarget.h"
#include "generate/SourceFrame.h"
#include "header/LineScanner.h"
#include "tests/device/NamedRows.h"
#include "tests/generate/DeviceFor.h"
#include "tests/support/Child.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

struct TTargetRow : TNamedRow {
    std::string Device;
    TCore Core;
    bool LongJumps;
    std::string Mmcu;
    bool AvrLibc;
};

class GnuTargets : public testing::TestWithParam<TTargetRow> {};

TEST_P(GnuTargets, AreDeviceOrArchitecture) {
    const TTargetRow& row = GetParam();
    // The toolchain's names come with the device; a header tells no reduced core from a
    // classic one, but the device's name does.
    THeader header;
    header.DeviceName = row.Device;
    const TDevice device = DeviceOf(header);
    TFramePlan plan = PlanFrame(device, TFrameOptions{});
    plan.Core = row.Core == TCore::Classic ? device.Core : row.Core;
    plan.LongJumps = row.LongJumps;
    plan.HeaderFileName = "x.inc";
    plan.SramAddress = 0x7000;
    const TGnuTarget target = GnuTargetOf(plan);
    EXPECT_EQ(target.Mmcu, row.Mmcu);
    EXPECT_EQ(target.AvrLibc, row.AvrLibc);
    EXPECT_EQ(target.DefinitionsFile, row.AvrLibc ? "" : "x-gnu.inc");
    // An architecture alone has its own data start: the SRAM's is given to the linker.
    const bool architecture = row.Mmcu.rfind("at", 0) != 0;
    EXPECT_EQ(target.DataStart, architecture ? std::optional<std::uint32_t>(0x7000) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    , GnuTargets,
    testing::Values(
        TTargetRow{{"ClassicWithAvrLibc"}, "ATMEGA328P", TCore::Classic, true, "atmega328p", true},
        TTargetRow{
            {"ClassicWithoutAvrLibc"}, "ATMEGA328PB", TCore::Classic, true, "atmega328pb", false},
        TTargetRow{{"TinyAvr1KnownToGcc"}, "ATTINY1614", TCore::Avr8x, false, "attiny1614", false},
        TTargetRow{{"TinyAvr0"}, "ATTINY402", TCore::Avr8x, false, "avrxmega3", false},
        TTargetRow{{"MegaAvr0"}, "ATMEGA4809", TCore::Avr8x, true, "avrxmega3", false},
        TTargetRow{{"AvrDa128"}, "AVR128DA48", TCore::Avr8x, true, "avrxmega4", false},
        TTargetRow{{"AvrDb64"}, "AVR64DB32", TCore::Avr8x, true, "avrxmega2", false},
        TTargetRow{{"AvrDa32"}, "AVR32DA28", TCore::Avr8x, true, "avrxmega3", false},
        TTargetRow{{"XmegaKnown"}, "ATXMEGA128D3", TCore::Xmega, true, "atxmega128d3", true},
        TTargetRow{{"XmegaUnknownSmall"}, "ATXMEGA32E9", TCore::Xmega, true, "avrxmega2", false},
        TTargetRow{{"XmegaUnknownLarge"}, "ATXMEGA256X1", TCore::Xmega, true, "avrxmega6", false},
        TTargetRow{{"ClassicUnknownLongJumps"}, "ATMEGA9999", TCore::Classic, true, "avr5", false},
        TTargetRow{
            {"ClassicUnknownShortJumps"}, "ATTINY9999", TCore::Classic, false, "avr25", false},
        TTargetRow{{"ReducedCore"}, "ATTINY104", TCore::Classic, false, "avrtiny", false},
        TTargetRow{{"ReducedCoreKnownToGcc"}, "ATTINY10", TCore::Classic, false, "attiny10", true},
        TTargetRow{{"NoDeviceLine"}, "", TCore::Classic, false, "avr25", false}),
    TRowName{});

TEST(GnuTarget, DefinitionsFileAndBuildCommandFollowTheFileNames) {
    EXPECT_EQ(GnuDefinitionsFileOf("tn816def.inc"), "tn816def-gnu.inc");
    EXPECT_EQ(GnuDefinitionsFileOf("AVR128DA48DEF.INC"), "AVR128DA48DEF-gnu.inc");
    EXPECT_EQ(GnuDefinitionsFileOf("header"), "header-gnu.inc");
    EXPECT_EQ(GnuDefinitionsFileOf(".inc"), ".inc-gnu.inc");
    EXPECT_EQ(GnuBuildCommand({"atmega8", true, "", {}, {}}, "main.S"),
              "avr-gcc -mmcu=atmega8 -nostartfiles -o main.elf main.S");
    EXPECT_EQ(GnuBuildCommand({"avrxmega3", false, "a-gnu.inc", {}, {}}, "blink.S"),
              "avr-gcc -mmcu=avrxmega3 -nostdlib -o blink.elf blink.S");
    EXPECT_EQ(GnuBuildCommand({"avrxmega3", false, "a-gnu.inc", {}, 0x7000}, "main.S"),
              "avr-gcc -mmcu=avrxmega3 -nostdlib -Wl,-Tdata,0x807000 -o main.elf main.S");
}

THeader Fixture(const std::string& name) {
    THeader header = ScanHeaderText(ReadBytes(std::string(QUORVANE_TEST_DATA) + "/" + name));
    header.FileName = name;
    return header;
}

TFrameOptions Options(TSyntax syntax, bool interrupts = true) {
    TFrameOptions options;
    options.Syntax = syntax;
    options.UsesInterrupts = interrupts;
    options.OutputPins.Of('A')[1] = true;
    options.OutputPins.Of('B')[0] = true;
    return options;
}

// The comment lines that say the same in either syntax: banners, titles and placeholders, but
// not the examples of directives nor the GNU frame's build lines.
std::vector<std::string> SharedComments(const std::vector<std::string>& lines) {
    std::vector<std::string> comments;
    for (const std::string& line : lines) {
        const bool example =
            line.find("Format:") != std::string::npos || line.rfind(";         .", 0) == 0 ||
            line.rfind("; Build with:", 0) == 0 || line.rfind("; It includes", 0) == 0;
        if (line.rfind(";", 0) == 0 && !example)
            comments.push_back(line);
    }
    return comments;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct TFixtureRow : TNamedRow {
    std::string File;
};

class GnuFrame : public testing::TestWithParam<TFixtureRow> {};

TEST_P(GnuFrame, HasTheAvrasmFramesParts) {
    const THeader header = Fixture(GetParam().File);
    const std::optional<TTypeRow> type = FindAvrType(header.DeviceName);
    for (const bool interrupts : {true, false}) {
        const TFrame avrasm =
            MakeFrame(DeviceFor(header, type), Options(TSyntax::Avrasm, interrupts));
        const TFrame gnu = MakeFrame(DeviceFor(header, type), Options(TSyntax::Gnu, interrupts));
        EXPECT_EQ(gnu.Plan, avrasm.Plan);
        EXPECT_EQ(SharedComments(gnu.Lines), SharedComments(avrasm.Lines));
        // The same instructions but for their operands' syntax: count them by mnemonic.
        for (const char* mnemonic : {"\tldi ", "\tout ", "\tsts ", "\treti", "\tnop", "\tsei",
                                     "\tsleep", "\tjmp ", "\trjmp "}) {
            const auto count = [&](const std::vector<std::string>& lines) {
                return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
                    return line.rfind(mnemonic, 0) == 0;
                });
            };
            EXPECT_EQ(count(gnu.Lines), count(avrasm.Lines)) << mnemonic << interrupts;
        }
        EXPECT_TRUE(Has(gnu.Lines, "\trjmp Loop ; go back to loop"));
        EXPECT_FALSE(Has(gnu.Lines, "\trjmp loop ; go back to loop"));
        ASSERT_FALSE(gnu.Lines.empty());
        EXPECT_EQ(gnu.Lines[0], "; Build with: " + GnuBuildCommand(*gnu.Gnu, "main.S"));
    }
}

INSTANTIATE_TEST_SUITE_P(, GnuFrame,
                         testing::Values(TFixtureRow{{"Atmega8"}, "full-lf.inc"},
                                         TFixtureRow{{"MegaPorts"}, "mega-ports.inc"},
                                         TFixtureRow{{"ClassicPack"}, "classic-pack.inc"},
                                         TFixtureRow{{"Avr8x"}, "avr8x-tn816.inc"},
                                         TFixtureRow{{"Xmega"}, "xmega-x128d3.inc"},
                                         TFixtureRow{{"NoSram"}, "no-sram.inc"},
                                         TFixtureRow{{"UnknownDevice"}, "unknown-device.inc"},
                                         TFixtureRow{{"Tiny10"}, "tiny10.inc"}),
                         TRowName{});

struct TLinesRow : TNamedRow {
    std::string Fixture;
    std::vector<std::string> Present;
};

class GnuFrameLines : public testing::TestWithParam<TLinesRow> {};

TEST_P(GnuFrameLines, WriteThePlan) {
    const THeader header = Fixture(GetParam().Fixture);
    const TFrame frame =
        MakeFrame(DeviceFor(header, FindAvrType(header.DeviceName)), Options(TSyntax::Gnu));
    for (const std::string& line : GetParam().Present)
        EXPECT_TRUE(Has(frame.Lines, line)) << line;
}

INSTANTIATE_TEST_SUITE_P(
    , GnuFrameLines,
    testing::Values(
        // avr-libc's registers are data addresses: "out" takes them through _SFR_IO_ADDR().
        TLinesRow{"ClassicWithAvrLibc",
                  "mega-ports.inc",
                  {"#include <avr/io.h> /* Header for ATMEGA2560 */",
                   "#define rmp R16 /* Multipurpose register */",
                   "\tldi rmp, hi8(RAMEND) ; Init MSB stack", "\tout _SFR_IO_ADDR(SPH),rmp",
                   "\tldi rmp, lo8(RAMEND) ; Init LSB stack", "\tout _SFR_IO_ADDR(SPL),rmp",
                   "\tldi rmp,(1<<DDB0) ; Direction Port B", "\tout _SFR_IO_ADDR(DDRB),rmp",
                   "\tout _SFR_IO_ADDR(SMCR),rmp", "\t.section .vectors ; at address 0",
                   "\tjmp Main ; Reset vector", "\t.section .text",
                   "\t.section .bss ; static RAM, from its start"}},
        // The header's own definitions are I/O addresses already.
        TLinesRow{"Avr8xWithItsOwnDefinitions",
                  "avr8x-tn816.inc",
                  {"; Build with: avr-gcc -mmcu=attiny816 -nostdlib -o main.elf main.S",
                   "; It includes avr8x-tn816-gnu.inc, the definitions of avr8x-tn816.inc in GNU "
                   "form, beside it",
                   "#include \"avr8x-tn816-gnu.inc\" /* Header for ATTINY816 */",
                   "\tout CPU_SPH,rmp", "\tout CPU_SPL,rmp", "\tout VPORTA_DIR,rmp",
                   "\tldi rmp,SLPCTRL_SEN_bm ; enable sleep", "\tsts SLPCTRL_CTRLA,rmp"}},
        TLinesRow{"XmegaWithAvrLibc",
                  "xmega-x128d3.inc",
                  {"; Build with: avr-gcc -mmcu=atxmega128d3 -nostartfiles -o main.elf main.S",
                   "\tout _SFR_IO_ADDR(CPU_SPL),rmp", "\tsts PORTA_DIR,rmp", "\tsts SLEEP_CTRL,rmp",
                   "\tsts PMIC_CTRL,rmp"}},
        TLinesRow{"NoSram",
                  "no-sram.inc",
                  {"; This device has no SRAM: its header defines no SRAM_START"}}),
    TRowName{});

TEST(Frame, FileFormIsCrLfForAvrasmAndLfForGnu) {
    const THeader header = Fixture("full-lf.inc");
    const std::optional<TTypeRow> type = FindAvrType(header.DeviceName);
    const TFrame avrasm = MakeFrame(DeviceFor(header, type), Options(TSyntax::Avrasm));
    EXPECT_EQ(avrasm.Lines, BuildSourceFrame(DeviceFor(header, type), Options(TSyntax::Avrasm)));
    EXPECT_EQ(avrasm.FileText(), LinesToCrLfText(avrasm.Lines));
    EXPECT_FALSE(avrasm.Gnu);
    const TFrame gnu = MakeFrame(DeviceFor(header, type), Options(TSyntax::Gnu), "blink.S");
    EXPECT_EQ(gnu.Lines[0].substr(gnu.Lines[0].size() - 20), "-o blink.elf blink.S");
    EXPECT_EQ(gnu.FileText(), FileTextOf(gnu.Lines, "\n"));
    EXPECT_EQ(gnu.FileText().find('\r'), std::string::npos);
    EXPECT_EQ(FileTextOf({"a", "", "b"}, "\n"), "a\n\nb\n");
    EXPECT_EQ(FileTextOf({}, "\r\n"), "");
}

// The build line's file names are single words for the shell, whatever the frame is called.
TEST(ShellWord, QuotesWhatTheShellWouldSplitOrExpand) {
    const std::pair<std::string, std::string> cases[] = {
        {"main.S", "main.S"},
        {"blink-2_v1.0+x,y:z@%=.S", "blink-2_v1.0+x,y:z@%=.S"},
        {"my prog.S", "'my prog.S'"},
        {"it's.S", "'it'\\''s.S'"},
        {"$HOME.S", "'$HOME.S'"},
        {"a*b?.S", "'a*b?.S'"},
        {"", "''"},
    };
    for (const auto& [text, word] : cases)
        EXPECT_EQ(ShellWord(text), word) << text;
}

} // namespace
} // namespace quorvane::test
