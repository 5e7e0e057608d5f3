// The watchdog-off routine as each kind of device gets it: the names and stores of its own
// header, the reset flag cleared before the timed sequence, and a refusal that says what the
// device lacks.
#include "generate/Frame.h"
#include "generate/InitPlan.h"
#include "header/HeaderDevice.h"
#include "header/LineScanner.h"
#include "tests/support/CoreFileTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

TDevice HeaderDevice(const std::string& path) {
    return DeviceOf(ScanHeaderText(ReadBytes(path)));
}

// The frame's lines from "; Watchdog off" to the init placeholder.
std::vector<std::string> WatchdogLines(const TDevice& device, TSyntax syntax) {
    TFrameOptions options;
    options.Syntax = syntax;
    options.Init.WatchdogOff = true;
    const std::vector<std::string> lines = MakeFrame(device, options).Lines;
    const auto first = std::find(lines.begin(), lines.end(), "; Watchdog off");
    const auto last = std::find(first, lines.end(), "; [Add all other init routines here]");
    return {first, last};
}

struct TWatchdogRow {
    const char* Name;
    std::string Path;
    std::vector<std::string> Instructions; // after the two comment lines
};

class WatchdogOff : public ::testing::TestWithParam<TWatchdogRow> {};

TEST_P(WatchdogOff, WritesTheDevicesOwnSequence) {
    const TDevice device = HeaderDevice(GetParam().Path);
    ASSERT_EQ(InitRefusal(device, {std::nullopt, true, std::nullopt, std::nullopt, std::nullopt}),
              std::nullopt);
    const std::vector<std::string> lines = WatchdogLines(device, TSyntax::Avrasm);
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), GetParam().Instructions);
}

const std::string Avra = QUORVANE_AVRA_DIR;
const std::string Data = QUORVANE_TEST_DATA;

INSTANTIATE_TEST_SUITE_P(
    Headers, WatchdogOff,
    ::testing::Values(
        // WDTCSR past the I/O space: sts, and the flag's register by in and out.
        TWatchdogRow{"ATmega328P",
                     Avra + "/m328Pdef.inc",
                     {"\twdr", "\tin rmp,MCUSR",
                      "\tandi rmp,0xFF^(1<<WDRF) ; clear the watchdog reset flag",
                      "\tout MCUSR,rmp", "\tldi rmp,(1<<WDCE)|(1<<WDE) ; open the change window",
                      "\tsts WDTCSR,rmp", "\tldi rmp,0",
                      "\tsts WDTCSR,rmp ; watchdog off, within four cycles of the opening"}},
        // The older names: MCUCSR and WDTCR, which the header's WDTCSR and MCUSR only alias.
        TWatchdogRow{"ATmega8",
                     Avra + "/m8def.inc",
                     {"\twdr", "\tin rmp,MCUCSR",
                      "\tandi rmp,0xFF^(1<<WDRF) ; clear the watchdog reset flag",
                      "\tout MCUCSR,rmp", "\tldi rmp,(1<<WDCE)|(1<<WDE) ; open the change window",
                      "\tout WDTCR,rmp", "\tldi rmp,0",
                      "\tout WDTCR,rmp ; watchdog off, within four cycles of the opening"}},
        // WDTOE where the header has no WDCE.
        TWatchdogRow{"ATtiny12",
                     Avra + "/tn12def.inc",
                     {"\twdr", "\tin rmp,MCUSR",
                      "\tandi rmp,0xFF^(1<<WDRF) ; clear the watchdog reset flag",
                      "\tout MCUSR,rmp", "\tldi rmp,(1<<WDTOE)|(1<<WDE) ; open the change window",
                      "\tout WDTCR,rmp", "\tldi rmp,0",
                      "\tout WDTCR,rmp ; watchdog off, within four cycles of the opening"}},
        // Neither a change enable nor a reset flag: 0 alone.
        TWatchdogRow{"AT90S1200",
                     Avra + "/1200def.inc",
                     {"\twdr", "\tldi rmp,0", "\tout WDTCR,rmp ; watchdog off"}},
        // CCP's signature in place of a change enable, CCP past the I/O space.
        TWatchdogRow{
            "ATtiny441",
            Data + "/classic-pack.inc",
            {"\twdr", "\tin rmp,MCUSR", "\tandi rmp,0xFF^(1<<WDRF) ; clear the watchdog reset flag",
             "\tout MCUSR,rmp", "\tldi rmp,0xD8 ; CCP's signature: the change window opens",
             "\tsts CCP,rmp", "\tldi rmp,0",
             "\tout WDTCSR,rmp ; watchdog off, within four cycles of the opening"}},
        TWatchdogRow{"ATtiny816",
                     Data + "/avr8x-tn816.inc",
                     {"\twdr", "\tldi rmp,CPU_CCP_IOREG_gc ; unlock the protected I/O registers",
                      "\tout CPU_CCP,rmp", "\tldi rmp,0",
                      "\tsts WDT_CTRLA,rmp ; within four instructions of the unlock"}},
        TWatchdogRow{"ATxmega128D3",
                     Data + "/xmega-x128d3.inc",
                     {"\twdr", "\tldi rmp,CCP_IOREG_gc ; unlock the protected I/O registers",
                      "\tout CPU_CCP,rmp", "\tldi rmp,WDT_CEN_bm",
                      "\tsts WDT_CTRL,rmp ; within four instructions of the unlock"}}),
    [](const auto& row) { return std::string(row.param.Name); });

// A fixture without the watchdog's names: refused with what it lacks, and no routine written.
TEST(WatchdogOff, IsRefusedWhereTheHeaderLacksTheWatchdog) {
    struct TRefusal {
        std::string Path;
        std::string Message;
    };
    for (const TRefusal& row :
         {TRefusal{Data + "/tiny10.inc", "--watchdog off: the ATTINY10 has no watchdog register "
                                         "(WDTCR or WDTCSR) with WDE"},
          TRefusal{Data + "/avr8x-tn402.inc",
                   "--watchdog off: the ATTINY402 has no CPU_CCP or WDT_CTRLA"}}) {
        const TDevice device = HeaderDevice(row.Path);
        EXPECT_EQ(
            InitRefusal(device, {std::nullopt, true, std::nullopt, std::nullopt, std::nullopt}),
            row.Message);
        EXPECT_EQ(InitRefusal(device, TInitSettings{}), std::nullopt);
        EXPECT_TRUE(WatchdogLines(device, TSyntax::Avrasm).empty());
    }
}

// The clock constant under "constants to change", in each syntax's own .equ; none unasked.
TEST(ClockConstant, StandsUnderConstantsToChange) {
    const TDevice device = HeaderDevice(Avra + "/m8def.inc");
    for (const auto& [syntax, line] :
         {std::pair{TSyntax::Avrasm,
                    ".EQU cpu_clock = 8000000 ; the CPU clock in Hz, which the init routines "
                    "compute from"},
          std::pair{TSyntax::Gnu, ".equ cpu_clock, 8000000 ; the CPU clock in Hz, which the "
                                  "init routines compute from"}}) {
        TFrameOptions options;
        options.Syntax = syntax;
        const std::vector<std::string> plain = MakeFrame(device, options).Lines;
        options.Init.ClockHz = 8000000;
        const std::vector<std::string> lines = MakeFrame(device, options).Lines;
        const auto banner =
            std::find(lines.begin(), lines.end(), ";    C O N S T A N T S   T O   C H A N G E ");
        ASSERT_NE(banner, lines.end());
        ASSERT_GE(lines.end() - banner, 7);
        EXPECT_EQ(banner[6], line);
        EXPECT_EQ(lines.size(), plain.size() + 1);
        EXPECT_EQ(std::count(plain.begin(), plain.end(), line), 0);
    }
}

// AVR8X's clock at run time: the prescaler of the 20 MHz oscillator, or AVR Dx's OSCHF, each
// written within four instructions of CCP's signature; a clock that neither gives is refused.
TEST(ClockRoutine, SetsAvr8xsClockUnderCcp) {
    struct TClockRow {
        std::string Path;
        std::uint32_t Hz;
        std::vector<std::string> Lines; // from the routine's comment on
    };
    for (const TClockRow& row :
         {TClockRow{Data + "/avr8x-tn816.inc",
                    3333333,
                    {"; Clock: the 20 MHz oscillator / 6",
                     "\tldi rmp,CPU_CCP_IOREG_gc ; unlock the protected I/O registers",
                     "\tldi rmp,0x11 ; PDIV and PEN"}},
          TClockRow{Data + "/avr8x-tn816.inc",
                    5000000,
                    {"; Clock: the 20 MHz oscillator / 4",
                     "\tldi rmp,CPU_CCP_IOREG_gc ; unlock the protected I/O registers",
                     "\tldi rmp,0x03 ; PDIV and PEN"}},
          TClockRow{Data + "/avr8x-da28.inc",
                    24000000,
                    {"; Clock: the internal oscillator OSCHF at 24 MHz",
                     "\tldi rmp,0xD8 ; unlock the protected I/O registers",
                     "\tldi rmp,0x24 ; FREQSEL"}}}) {
        TFrameOptions options;
        options.Init.ClockHz = row.Hz;
        const TDevice device = HeaderDevice(row.Path);
        ASSERT_EQ(InitRefusal(device, options.Init), std::nullopt) << row.Path;
        const std::vector<std::string> lines = MakeFrame(device, options).Lines;
        const auto first = std::find(lines.begin(), lines.end(), row.Lines[0]);
        ASSERT_NE(first, lines.end()) << row.Lines[0];
        ASSERT_GE(lines.end() - first, 5);
        EXPECT_EQ(first[1], row.Lines[1]);
        EXPECT_EQ(first[2], "\tout CPU_CCP,rmp");
        EXPECT_EQ(first[3], row.Lines[2]);
        EXPECT_TRUE(first[4].ends_with(",rmp ; within four instructions of the unlock"));
    }
}

TEST(ClockRoutine, RefusesAClockThatTheOscillatorCannotGive) {
    TInitSettings settings;
    settings.ClockHz = 7000000;
    EXPECT_EQ(InitRefusal(HeaderDevice(Data + "/avr8x-tn816.inc"), settings),
              "--clock 7000000: the ATTINY816 cannot run at 7000000 Hz: its 20 MHz (or 16 MHz) "
              "oscillator divides by 1, 2, 4, 6, 8, 10, 12, 16, 24, 32, 48 or 64");
    EXPECT_EQ(InitRefusal(HeaderDevice(Data + "/avr8x-da28.inc"), settings),
              "--clock 7000000: the AVR32DA28 cannot run at 7000000 Hz from its oscillator OSCHF: "
              "give 1, 2, 3, 4, 8, 12, 16, 20 or 24 MHz");
    // A classic part keeps its fuses' clock: the constant alone.
    EXPECT_EQ(InitRefusal(HeaderDevice(Avra + "/m8def.inc"), settings), std::nullopt);
}

// The clock's division: CLKPCE, or its bit number where the header misspells it, or CCP's
// signature where CCP protects the prescaler; and a part of fuses alone refused.
TEST(ClockDivide, OpensTheChangeWindowAsTheDeviceDoes) {
    struct TDivideRow {
        std::string Path;
        std::vector<std::string> Opening; // the two lines before the division's load
    };
    for (const TDivideRow& row :
         {TDivideRow{Avra + "/m328Pdef.inc",
                     {"\tldi rmp,1<<CLKPCE ; open the change window", "\tsts CLKPR,rmp"}},
          TDivideRow{Avra + "/m2560def.inc",
                     {"\tldi rmp,1<<7 ; open the change window", "\tsts CLKPR,rmp"}},
          TDivideRow{
              Avra + "/tn10def.inc",
              {"\tldi rmp,0xD8 ; CCP's signature: the change window opens", "\tout CCP,rmp"}}}) {
        TFrameOptions options;
        options.Init.ClockDivide = 8;
        const std::vector<std::string> lines = MakeFrame(HeaderDevice(row.Path), options).Lines;
        const auto division =
            std::find(lines.begin(), lines.end(), "\tldi rmp,3 ; CLKPS: the clock / 8");
        ASSERT_NE(division, lines.end()) << row.Path;
        EXPECT_EQ(std::vector<std::string>(division - 2, division), row.Opening) << row.Path;
        EXPECT_TRUE(division[1].ends_with(",rmp ; within four cycles of the opening"));
    }
    TInitSettings settings;
    settings.ClockDivide = 8;
    EXPECT_EQ(InitRefusal(HeaderDevice(Avra + "/m8def.inc"), settings),
              "--clock-divide 8: the ATMEGA8 has no clock prescaler (CLKPR or CLKPSR): its fuses "
              "alone set the clock");
    settings.ClockDivide = 3;
    EXPECT_EQ(InitRefusal(HeaderDevice(Avra + "/m328Pdef.inc"), settings),
              "--clock-divide 3: the ATMEGA328P cannot divide its clock by 3: give 1, 2, 4, 8, 16, "
              "32, 64, 128 or 256");
}

} // namespace
} // namespace quorvane::test
