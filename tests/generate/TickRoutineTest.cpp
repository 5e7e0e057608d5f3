// The tick as each timer gets it: Timer0 in CTC where it has it, else Timer1; the compare vector
// jumping to Tick, by its slot among the device's vectors; the asynchronous Timer0's own
// prescalers; and the refusals.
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
    settings.ClockHz = 32000000;
    settings.TickHz = 1;
    EXPECT_EQ(InitRefusal(m328, settings),
              "--tick 1: the ATMEGA328P cannot tick at 1 Hz from 32000000 Hz: Timer0 counts 256 "
              "steps of at most clock / 1024");
}

} // namespace
} // namespace quorvane::test
