#include "generate/TickRoutine.h"

#include "generate/InitSteps.h"

#include <optional>
#include <utility>
#include <vector>

namespace quorvane {

namespace {

using TKind = TInitDirective::TKind;

// A prescaler: its divisor and the clock-select value that picks it.
struct TPrescale {
    std::uint32_t Divisor;
    unsigned Select;
};

const std::vector<TPrescale> Prescalers = {{1, 1}, {8, 2}, {64, 3}, {256, 4}, {1024, 5}};
const std::vector<TPrescale> AsyncPrescalers = {{1, 1},   {8, 2},   {32, 3},  {64, 4},
                                                {128, 5}, {256, 6}, {1024, 7}};

// The timer of the tick as the device names it.
struct TTickTimer {
    std::string Name;                   // "Timer0"
    std::optional<TNamedRegister> High; // OCR1AH; none for an 8-bit timer
    TNamedRegister Compare;             // OCR0A, OCR0, OCR1AL
    std::optional<TNamedRegister> Mode; // TCCR0A; none where the mode bit shares Select's register
    TNamedRegister Select;              // TCCR0B, TCCR0, TCCR1B
    std::string ModeBit;                // WGM01, CTC0, WGM12, CTC1
    TNamedRegister Mask;                // TIMSK0, TIMSK, TIMSK1
    std::string EnableBit;              // OCIE0A, OCIE0, OCIE1A
    std::uint32_t Vector = 0;           // the compare vector's slot
    const std::vector<TPrescale>* Prescale = &Prescalers;
    std::uint32_t Top = 255;
};

std::optional<std::uint32_t> VectorSlot(const TDevice& device,
                                        std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        for (const TVectorName& vector : device.Vectors.Names) {
            if (vector.Name == name && vector.Address % device.Vectors.Width == 0)
                return vector.Address / device.Vectors.Width;
        }
    }
    return std::nullopt;
}

bool BitAt(const TDevice& device, const std::string& name, std::uint32_t position) {
    const TDeviceSymbol* bit = FindBit(device, name);
    return bit != nullptr && bit->Value == position;
}

std::optional<TTickTimer> Timer0(const TDevice& device) {
    TTickTimer timer;
    timer.Name = "Timer0";
    const auto vector = VectorSlot(
        device, {"OC0Aaddr", "OC0addr", "TIM0_COMPAaddr", "TIMER0_COMPAaddr", "TIMER0_COMPaddr",
                 "TIMER0_COMPA_vect", "TIMER0_COMP_vect", "TIM0_COMPA_vect"});
    const auto mask = FirstRegister(device, {"TIMSK0", "TIMSK"});
    if (!vector || !mask)
        return std::nullopt;
    timer.Vector = *vector;
    timer.Mask = *mask;
    // TCCR0A and TCCR0B, or TCCR0 alone, which some headers also name TCCR0B's.
    const auto modeA = FirstRegister(device, {"TCCR0A"});
    const auto selectB = FirstRegister(device, {"TCCR0B"});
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
        timer.Prescale = &AsyncPrescalers;
    return timer;
}

std::optional<TTickTimer> Timer1(const TDevice& device) {
    TTickTimer timer;
    timer.Name = "Timer1";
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
    timer.Top = 65535;
    return timer;
}

// The prescaler chain: the first prescaler whose count fits, in nested tests that both
// assemblers take alike.
std::vector<TInitDirective> PrescalerLines(const TTickTimer& timer) {
    const std::string most = std::to_string(timer.Top + 1);
    std::vector<TInitDirective> lines = {
        {TKind::Equ, "tick_count", "(cpu_clock+tick_rate/2)/tick_rate", "cycles a tick, rounded"}};
    for (const TPrescale& p : *timer.Prescale) {
        const std::string divisor = std::to_string(p.Divisor);
        lines.push_back({TKind::If, {}, "tick_count <= " + most + "*" + divisor, {}});
        lines.push_back({TKind::Equ, "tick_select", std::to_string(p.Select),
                         timer.Name + "'s clock / " + divisor});
        lines.push_back({TKind::Equ,
                         "tick_top",
                         "(cpu_clock+" + divisor + "*tick_rate/2)/(" + divisor + "*tick_rate)-1",
                         {}});
        lines.push_back({TKind::Else, {}, {}, {}});
    }
    lines.push_back({TKind::Error,
                     {},
                     "no prescaler of " + timer.Name + " reaches tick_rate at cpu_clock",
                     {}});
    lines.push_back({TKind::Equ, "tick_select", "0", {}});
    lines.push_back({TKind::Equ, "tick_top", "0", {}});
    for (std::size_t i = 0; i < timer.Prescale->size(); ++i)
        lines.push_back({TKind::EndIf, {}, {}, {}});
    return lines;
}

std::vector<TInitStep> Steps(const TTickTimer& timer) {
    std::vector<TInitStep> steps = {
        NoteStep("; Tick: " + timer.Name + " in CTC mode, an interrupt tick_rate times a second")};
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
        return "has no Timer0 or Timer1 of the classic core, which the frame writes the tick for";
    std::optional<TTickTimer> timer = Timer0(device);
    if (!timer)
        timer = Timer1(device);
    if (!timer)
        return "has no timer with CTC and a compare vector (Timer0's WGM01 or Timer1's WGM12)";
    const std::uint64_t count = (std::uint64_t{clockHz} + hz / 2) / hz;
    const TPrescale& largest = timer->Prescale->back();
    if (count == 0 || count > (std::uint64_t{timer->Top} + 1) * largest.Divisor)
        return "cannot tick at " + std::to_string(hz) + " Hz from " + std::to_string(clockHz) +
               " Hz: " + timer->Name + " counts " + std::to_string(timer->Top + 1) +
               " steps of at most clock / " + std::to_string(largest.Divisor);
    TInitPlan plan;
    plan.Constants.push_back({"tick_rate", std::to_string(hz), "ticks a second"});
    plan.Derived = PrescalerLines(*timer);
    plan.Steps = Steps(*timer);
    plan.TickVector = timer->Vector;
    plan.Handler = {NoteStep("; " + timer->Name + "'s compare match, tick_rate times a second"),
                    PlainStep("reti")};
    return plan;
}

} // namespace quorvane
