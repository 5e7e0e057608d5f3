// The tick as each timer gets it: Timer0 in CTC where it has it, else Timer1; the reduced core's
// 16-bit Timer0; AVR8X's TCB0, else TCA0; XMEGA's TCC0; the compare vector jumping to Tick, by
// its slot among the device's vectors; the asynchronous Timer0's own prescalers; and the
// refusals.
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

const std::string Avra = QUORVANE_AVRA_DIR;
const std::string Data = QUORVANE_TEST_DATA;

TFrame TickFrame(const std::string& header, std::uint32_t clock, std::uint32_t hz) {
    TFrameOptions options;
    options.Vectors = TVectorSource::Header;
    options.Init.ClockHz = clock;
    options.Init.TickHz = hz;
    return MakeFrame(DeviceOf(ScanHeaderText(ReadBytes(header))), options);
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(TickRoutine, TakesTimer0WhereItHasCtcAndItsCompareVector) {
    const std::vector<std::string> lines = TickFrame(Avra + "/m328Pdef.inc", 1000000, 1000).Lines;
    EXPECT_TRUE(Has(lines, "\tjmp Tick ; Int vector 14: OC0Aaddr, TimerCounter0 Compare Match A"));
    EXPECT_TRUE(Has(lines, "\tout OCR0A,rmp ; the count of a tick, less one"));
    EXPECT_TRUE(Has(lines, "\tldi rmp,1<<WGM01 ; CTC"));
    EXPECT_TRUE(Has(lines, "\tsts TIMSK0,rmp"));
    const auto tick = std::find(lines.begin(), lines.end(), "Tick:");
    ASSERT_NE(tick, lines.end());
    EXPECT_EQ(tick[2], "\treti");
}

// The ATmega8's Timer0 has no CTC: Timer1, its 16-bit compare value high byte first.
TEST(TickRoutine, TakesTimer1WhereTimer0HasNoCtc) {
    const std::vector<std::string> lines = TickFrame(Avra + "/m8def.inc", 8000000, 250).Lines;
    EXPECT_TRUE(Has(lines, "\trjmp Tick ; Int vector 6: OC1Aaddr, Timer/Counter1 Compare Match A"));
    const auto high = std::find(lines.begin(), lines.end(), "\tout OCR1AH,rmp");
    const auto low =
        std::find(lines.begin(), lines.end(), "\tout OCR1AL,rmp ; the count of a tick, less one");
    ASSERT_NE(high, lines.end());
    EXPECT_LT(high, low);
    EXPECT_TRUE(
        Has(lines, "\tldi rmp,(1<<WGM12)|tick_select ; CTC, and the prescaler: the timer runs"));
}

// The ATmega128's asynchronous Timer0: select 3 is /32.
TEST(TickRoutine, GivesTheAsynchronousTimer0ItsOwnPrescalers) {
    const std::vector<std::string> lines = TickFrame(Avra + "/m128def.inc", 8000000, 250).Lines;
    EXPECT_TRUE(Has(lines, ".EQU tick_select = 3 ; Timer0's clock / 32"));
    EXPECT_TRUE(Has(lines, ".EQU tick_select = 7 ; Timer0's clock / 1024"));
    const std::vector<std::string> other = TickFrame(Avra + "/m328Pdef.inc", 8000000, 250).Lines;
    EXPECT_TRUE(Has(other, ".EQU tick_select = 3 ; Timer0's clock / 64"));
}

// The lines from the first that starts with FIRST to the one before the first that starts with
// END; none where FIRST is missing.
std::vector<std::string> Between(const std::vector<std::string>& lines, const std::string& first,
                                 const std::string& end) {
    const auto from = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.starts_with(first);
    });
    const auto to = std::find_if(from, lines.end(),
                                 [&](const std::string& line) { return line.starts_with(end); });
    return from == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(from, to);
}

struct TTickRow {
    const char* Name;
    std::string Path;
    std::uint32_t Clock, Hz;
    std::string Vector;               // the vector table's line that jumps to Tick
    std::string Select;               // the prescaler that the rate takes, as its equate
    std::vector<std::string> Routine; // from the routine's comment line to the placeholder
    std::vector<std::string> Handler; // from Tick: to its reti
};

// TCB0's routine and handler, alike on tinyAVR 0/1 and AVR Dx but for the clock selections' names.
const std::vector<std::string> Tcb0Routine = {
    "; Tick: TCB0 in periodic interrupt mode, an interrupt tick_rate times a second",
    "\tldi rmp,TCB_CNTMODE_INT_gc ; periodic interrupt",
    "\tsts TCB0_CTRLB,rmp",
    "\tldi rmp,LOW(tick_top)",
    "\tsts TCB0_CCMPL,rmp",
    "\tldi rmp,HIGH(tick_top)",
    "\tsts TCB0_CCMPH,rmp ; the count of a tick, less one",
    "\tldi rmp,TCB_CAPT_bm ; its interrupt",
    "\tsts TCB0_INTCTRL,rmp",
    "\tldi rmp,tick_select|TCB_ENABLE_bm ; the prescaler, and the timer runs",
    "\tsts TCB0_CTRLA,rmp"};
const std::vector<std::string> Tcb0Handler = {
    "Tick:",
    "; TCB0's interrupt, tick_rate times a second",
    "\tpush rmp",
    "\tldi rmp,TCB_CAPT_bm ; its flag stays set until a 1 clears it",
    "\tsts TCB0_INTFLAGS,rmp",
    "\tpop rmp",
    "\treti"};

class TickTimers : public ::testing::TestWithParam<TTickRow> {};

TEST_P(TickTimers, WritesTheTimerAndItsHandler) {
    const TTickRow& row = GetParam();
    const std::vector<std::string> lines = TickFrame(row.Path, row.Clock, row.Hz).Lines;
    EXPECT_TRUE(Has(lines, row.Vector));
    EXPECT_TRUE(Has(lines, row.Select));
    EXPECT_EQ(Between(lines, "; Tick: ", "; [Add all other init routines here]"), row.Routine);
    std::vector<std::string> handler = Between(lines, "Tick:", "\treti");
    handler.push_back("\treti");
    EXPECT_EQ(handler, row.Handler);
}

INSTANTIATE_TEST_SUITE_P(
    Cores, TickTimers,
    ::testing::Values(
        // The reduced core's 16-bit Timer0: CTC by WGM02 alone, the compare value high byte
        // first.
        TTickRow{"ATtiny10",
                 Avra + "/tn10def.inc",
                 1000000,
                 10,
                 "\trjmp Tick ; Int vector 5: OC0Aaddr, Timer/Counter Compare Match A",
                 ".EQU tick_select = 3 ; Timer0's clock / 64",
                 {"; Tick: Timer0 in CTC mode, an interrupt tick_rate times a second",
                  "\tldi rmp,HIGH(tick_top)", "\tout OCR0AH,rmp", "\tldi rmp,LOW(tick_top)",
                  "\tout OCR0AL,rmp ; the count of a tick, less one",
                  "\tldi rmp,(1<<WGM02)|tick_select ; CTC, and the prescaler: the timer runs",
                  "\tout TCCR0B,rmp", "\tldi rmp,1<<OCIE0A ; the compare match's interrupt",
                  "\tout TIMSK0,rmp"},
                 {"Tick:", "; Timer0's compare match, tick_rate times a second", "\treti"}},
        // 16 MHz / 50 Hz is past Timer0's 256 * 1024 cycles: Timer1, which reaches it at /8.
        TTickRow{"ATmega328P_Timer1",
                 Avra + "/m328Pdef.inc",
                 16000000,
                 50,
                 "\tjmp Tick ; Int vector 11: OC1Aaddr, Timer/Counter1 Compare Match A",
                 ".EQU tick_select = 2 ; Timer1's clock / 8",
                 {"; Tick: Timer1 in CTC mode, an interrupt tick_rate times a second",
                  "\tldi rmp,HIGH(tick_top)", "\tsts OCR1AH,rmp", "\tldi rmp,LOW(tick_top)",
                  "\tsts OCR1AL,rmp ; the count of a tick, less one",
                  "\tldi rmp,(1<<WGM12)|tick_select ; CTC, and the prescaler: the timer runs",
                  "\tsts TCCR1B,rmp", "\tldi rmp,1<<OCIE1A ; the compare match's interrupt",
                  "\tsts TIMSK1,rmp"},
                 {"Tick:", "; Timer1's compare match, tick_rate times a second", "\treti"}},
        // TCB0 where CLK_PER / 2 reaches the rate, CCMP low byte first; the handler clears the
        // flag, which the core leaves set, and keeps the frame's register.
        TTickRow{"ATtiny816_TCB0", Data + "/avr8x-tn816.inc", 3333333, 1000,
                 "\trjmp Tick ; Int vector 13: TCB0_INT_vect",
                 ".EQU tick_select = TCB_CLKSEL_CLKDIV1_gc ; TCB0's clock / 1", Tcb0Routine,
                 Tcb0Handler},
        // 20 MHz / 100 Hz is past TCB0's 2 * 65536: TCA0, its PER low byte first.
        TTickRow{"ATtiny816_TCA0",
                 Data + "/avr8x-tn816.inc",
                 20000000,
                 100,
                 "\trjmp Tick ; Int vector 8: TCA0_OVF_vect",
                 ".EQU tick_select = TCA_SINGLE_CLKSEL_DIV4_gc ; TCA0's clock / 4",
                 {"; Tick: TCA0 in normal mode, an overflow tick_rate times a second",
                  "\tldi rmp,LOW(tick_top)", "\tsts TCA0_SINGLE_PER,rmp",
                  "\tldi rmp,HIGH(tick_top)",
                  "\tsts TCA0_SINGLE_PER+1,rmp ; the count of a tick, less one",
                  "\tldi rmp,TCA_SINGLE_OVF_bm ; the overflow's interrupt",
                  "\tsts TCA0_SINGLE_INTCTRL,rmp",
                  "\tldi rmp,tick_select|TCA_SINGLE_ENABLE_bm ; the prescaler, and the timer runs",
                  "\tsts TCA0_SINGLE_CTRLA,rmp"},
                 {"Tick:", "; TCA0's interrupt, tick_rate times a second", "\tpush rmp",
                  "\tldi rmp,TCA_SINGLE_OVF_bm ; its flag stays set until a 1 clears it",
                  "\tsts TCA0_SINGLE_INTFLAGS,rmp", "\tpop rmp", "\treti"}},
        // AVR Dx names the clock selections DIVn; its vectors are two words.
        TTickRow{"AVR32DA28", Data + "/avr8x-da28.inc", 24000000, 200,
                 "\tjmp Tick ; Int vector 12: TCB0_INT_vect",
                 ".EQU tick_select = TCB_CLKSEL_DIV2_gc ; TCB0's clock / 2", Tcb0Routine,
                 Tcb0Handler},
        // XMEGA's TCC0: PER low byte first, the overflow at the low level; the core clears the
        // flag.
        TTickRow{"ATxmega128D3",
                 Data + "/xmega-x128d3.inc",
                 2000000,
                 50,
                 "\tjmp Tick ; Int vector 14: TCC0_OVF_vect, Overflow Interrupt",
                 ".EQU tick_select = TC_CLKSEL_DIV1_gc ; TCC0's clock / 1",
                 {"; Tick: TCC0 in normal mode, an overflow tick_rate times a second",
                  "\tldi rmp,LOW(tick_top)", "\tsts TCC0_PER,rmp", "\tldi rmp,HIGH(tick_top)",
                  "\tsts TCC0_PER+1,rmp ; the count of a tick, less one",
                  "\tldi rmp,TC_OVFINTLVL_LO_gc ; the overflow's interrupt at the low level",
                  "\tsts TCC0_INTCTRLA,rmp",
                  "\tldi rmp,tick_select ; the prescaler: the timer runs", "\tsts TCC0_CTRLA,rmp"},
                 {"Tick:", "; TCC0's overflow, tick_rate times a second; the core clears its flag",
                  "\treti"}}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST(TickRoutine, IsRefusedWithWhatIsMissing) {
    const TDevice m328 = DeviceOf(ScanHeaderText(ReadBytes(Avra + "/m328Pdef.inc")));
    const TDevice tiny26 = DeviceOf(ScanHeaderText(ReadBytes(Avra + "/tn26def.inc")));
    TInitSettings settings;
    settings.TickHz = 1000;
    EXPECT_EQ(InitRefusal(m328, settings),
              "--tick 1000: the rate comes from the clock: give --clock HZ");
    settings.ClockHz = 1000000;
    EXPECT_EQ(InitRefusal(m328, settings, false),
              "--tick 1000: the tick is an interrupt, which --no-interrupts leaves out");
    EXPECT_EQ(InitRefusal(tiny26, settings),
              "--tick 1000: the ATTINY26 has no timer with CTC and a compare vector (Timer0's "
              "WGM01 or Timer1's WGM12)");
    // The ATtiny13 has Timer0 alone; the ATmega328P's Timer1 reaches 32 MHz / 1 Hz, not
    // 100 MHz / 1 Hz.
    const TDevice tiny13 = DeviceOf(ScanHeaderText(ReadBytes(Avra + "/tn13def.inc")));
    settings.ClockHz = 32000000;
    settings.TickHz = 1;
    EXPECT_EQ(InitRefusal(tiny13, settings),
              "--tick 1: the ATTINY13 cannot tick at 1 Hz from 32000000 Hz: Timer0 counts 256 "
              "steps of at most clock / 1024");
    EXPECT_EQ(InitRefusal(m328, settings), std::nullopt);
    settings.ClockHz = 100000000;
    EXPECT_EQ(InitRefusal(m328, settings),
              "--tick 1: the ATMEGA328P cannot tick at 1 Hz from 100000000 Hz: Timer1 counts "
              "65536 steps of at most clock / 1024");
}

// The newer cores: a timer that the part lacks, and a rate below the reach of the one it has.
TEST(TickRoutine, IsRefusedOnTheNewerCoresWithWhatIsMissing) {
    struct TRefusal {
        std::string Path;
        std::uint32_t Clock, Hz;
        std::string Message;
    };
    for (const TRefusal& row :
         {TRefusal{Data + "/xmega-x64a3.inc", 2000000, 1000,
                   "--tick 1000: the ATXMEGA64A3 has no TCC0 with its overflow vector "
                   "(TCC0_CTRLA, INTCTRLA, PER)"},
          // Without TCA0 in the fixture, 24 MHz / 100 Hz is past TCB0's reach.
          TRefusal{Data + "/avr8x-da28.inc", 24000000, 100,
                   "--tick 100: the AVR32DA28 cannot tick at 100 Hz from 24000000 Hz: TCB0 "
                   "counts 65536 steps of at most clock / 2"},
          TRefusal{Data + "/xmega-x128d3.inc", 100000000, 1,
                   "--tick 1: the ATXMEGA128D3 cannot tick at 1 Hz from 100000000 Hz: TCC0 "
                   "counts 65536 steps of at most clock / 1024"}}) {
        const TDevice device = DeviceOf(ScanHeaderText(ReadBytes(row.Path)));
        TInitSettings settings;
        settings.ClockHz = row.Clock;
        settings.TickHz = row.Hz;
        EXPECT_EQ(InitRefusal(device, settings), row.Message) << row.Path;
    }
}

} // namespace
} // namespace quorvane::test
