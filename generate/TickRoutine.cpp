#include "generate/TickRoutine.h"

#include "generate/InitSteps.h"
#include "generate/ModernTick.h"
#include "generate/TickPrescaler.h"

#include <optional>
#include <utility>
#include <vector>

namespace quorvane {

namespace {

const std::vector<TTickPrescale> Prescalers = {
    {1, "1"}, {8, "2"}, {64, "3"}, {256, "4"}, {1024, "5"}};
const std::vector<TTickPrescale> AsyncPrescalers = {{1, "1"},   {8, "2"},   {32, "3"},  {64, "4"},
                                                    {128, "5"}, {256, "6"}, {1024, "7"}};

// The timer of the tick as the device names it.
struct TTickTimer {
    TTickCount Count{"Timer0", 255, Prescalers};
    std::optional<TNamedRegister> High; // OCR1AH; none for an 8-bit timer
    TNamedRegister Compare;             // OCR0A, OCR0, OCR1AL
    std::optional<TNamedRegister> Mode; // TCCR0A; none where the mode bit shares Select's register
    TNamedRegister Select;              // TCCR0B, TCCR0, TCCR1B
    std::string ModeBit;                // WGM01, CTC0, WGM12, CTC1
    TNamedRegister Mask;                // TIMSK0, TIMSK, TIMSK1
    std::string EnableBit;              // OCIE0A, OCIE0, OCIE1A
    std::uint32_t Vector = 0;           // the compare vector's slot
};

bool BitAt(const TDevice& device, const std::string& name, std::uint32_t position) {
    const TDeviceSymbol* bit = FindBit(device, name);
    return bit != nullptr && bit->Value == position;
}

std::optional<TTickTimer> Timer0(const TDevice& device) {
    TTickTimer timer;
    const auto vector = VectorSlot(
        device, {"OC0Aaddr", "OC0addr", "TIM0_COMPAaddr", "TIMER0_COMPAaddr", "TIMER0_COMPaddr",
                 "TIMER0_COMPA_vect", "TIMER0_COMP_vect", "TIM0_COMPA_vect"});
    const auto mask = FirstRegister(device, {"TIMSK0", "TIMSK"});
    if (!vector || !mask)
        return std::nullopt;
    timer.Vector = *vector;
    timer.Mask = *mask;
    // The reduced core's 16-bit Timer0: CTC is WGM02 in TCCR0B, with WGM01:0 left at 0.
    const auto high = FirstRegister(device, {"OCR0AH"});
    const auto low = FirstRegister(device, {"OCR0AL"});
    const auto selectB = FirstRegister(device, {"TCCR0B"});
    if (device.Core == TCore::Reduced && high && low && selectB && BitAt(device, "WGM02", 3) &&
        FirstBit(device, {"OCIE0A"})) {
        timer.High = high;
        timer.Compare = *low;
        timer.Select = *selectB;
        timer.ModeBit = "WGM02";
        timer.EnableBit = "OCIE0A";
        timer.Count.Top = 65535;
        return timer;
    }
    // TCCR0A and TCCR0B, or TCCR0 alone, which some headers also name TCCR0B's.
    const auto modeA = FirstRegister(device, {"TCCR0A"});
    const auto compareA = FirstRegister(device, {"OCR0A"});
    const auto bit = FirstBit(device, {"WGM01", "CTC0"});
    if (modeA && selectB && compareA && bit && FirstBit(device, {"OCIE0A"})) {
        timer.Mode = modeA;
        timer.Select = *selectB;
        timer.Compare = *compareA;
        timer.ModeBit = *bit;
        timer.EnableBit = "OCIE0A";
        return timer;
    }
    const auto single = FirstRegister(device, {"TCCR0"});
    const auto compare = FirstRegister(device, {"OCR0"});
    if (!single || !compare || !bit || !FirstBit(device, {"OCIE0"}))
        return std::nullopt;
    timer.Select = *single;
    timer.Compare = *compare;
    timer.ModeBit = *bit;
    timer.EnableBit = "OCIE0";
    if (FindBit(device, "AS0") != nullptr)
        timer.Count.Prescale = AsyncPrescalers;
    return timer;
}

std::optional<TTickTimer> Timer1(const TDevice& device) {
    TTickTimer timer;
    timer.Count.Name = "Timer1";
    const auto vector = VectorSlot(
        device, {"OC1Aaddr", "OC1addr", "OCI1Aaddr", "TIM1_COMPAaddr", "TIMER1_COMPAaddr",
                 "TIMER1_COMP1addr", "TIMER1_COMPA_vect", "TIMER1_COMP1_vect", "TIM1_COMPA_vect"});
    const auto mask = FirstRegister(device, {"TIMSK1", "TIMSK"});
    const auto select = FirstRegister(device, {"TCCR1B"});
    const auto high = FirstRegister(device, {"OCR1AH", "OCR1H"});
    const auto low = FirstRegister(device, {"OCR1AL", "OCR1L"});
    // CTC's bit is bit 3 of TCCR1B; the ATtiny25 to 85 and 26 name a CTC1 elsewhere.
    std::optional<std::string> bit;
    for (const char* name : {"WGM12", "CTC1"}) {
        if (BitAt(device, name, 3)) {
            bit = name;
            break;
        }
    }
    if (!vector || !mask || !select || !high || !low || !bit || !FirstBit(device, {"OCIE1A"}))
        return std::nullopt;
    timer.Vector = *vector;
    timer.Mask = *mask;
    timer.Select = *select;
    timer.High = high;
    timer.Compare = *low;
    timer.ModeBit = *bit;
    timer.EnableBit = "OCIE1A";
    timer.Count.Top = 65535;
    return timer;
}

std::vector<TInitStep> Steps(const TTickTimer& timer) {
    std::vector<TInitStep> steps = {NoteStep(
        "; Tick: " + timer.Count.Name + " in CTC mode, an interrupt tick_rate times a second")};
    if (timer.High) {
        steps.push_back(LoadStep("tick_top", {}, TInitStep::TOp::LoadHigh));
        steps.push_back(StoreStep(*timer.High));
        steps.push_back(LoadStep("tick_top", {}, TInitStep::TOp::LoadLow));
    } else {
        steps.push_back(LoadStep("tick_top"));
    }
    steps.push_back(StoreStep(timer.Compare, "the count of a tick, less one"));
    if (timer.Mode) {
        steps.push_back(LoadStep("1<<" + timer.ModeBit, "CTC"));
        steps.push_back(StoreStep(*timer.Mode));
        steps.push_back(LoadStep("tick_select", "the prescaler: the timer runs"));
    } else {
        steps.push_back(LoadStep("(1<<" + timer.ModeBit + ")|tick_select",
                                 "CTC, and the prescaler: the timer runs"));
    }
    steps.push_back(StoreStep(timer.Select));
    steps.push_back(LoadStep("1<<" + timer.EnableBit, "the compare match's interrupt"));
    steps.push_back(StoreStep(timer.Mask));
    return steps;
}

} // namespace

std::variant<TInitPlan, std::string> TickRoutine(const TDevice& device, std::uint32_t hz,
                                                 std::uint32_t clockHz) {
    if (!HasClassicIo(device.Core))
        return ModernTickRoutine(device, hz, clockHz);
    // Timer0 where it reaches the rate, else Timer1, whose 16 bits reach slower rates.
    std::optional<TTickTimer> timer = Timer0(device);
    if (!timer || !TickReaches(timer->Count, hz, clockHz)) {
        std::optional<TTickTimer> timer1 = Timer1(device);
        if (timer1 || !timer)
            timer = std::move(timer1);
    }
    if (!timer)
        return "has no timer with CTC and a compare vector (Timer0's WGM01 or Timer1's WGM12)";
    if (!TickReaches(timer->Count, hz, clockHz))
        return TickReachRefusal(timer->Count, hz, clockHz);
    TInitPlan plan;
    plan.Constants.push_back(TickRateConstant(hz));
    plan.Derived = TickPrescalerLines(timer->Count);
    plan.Steps = Steps(*timer);
    plan.TickVector = timer->Vector;
    plan.Handler = {
        NoteStep("; " + timer->Count.Name + "'s compare match, tick_rate times a second"),
        PlainStep("reti")};
    return plan;
}

} // namespace quorvane
