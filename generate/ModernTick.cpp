#include "generate/ModernTick.h"

#include "generate/DeviceNames.h"
#include "generate/InitSteps.h"
#include "generate/TickPrescaler.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace quorvane {

namespace {

// A timer of the tick: its count, the lines that start it, its vector and its handler's lines.
struct TModernTimer {
    TTickCount Count;
    std::vector<TInitStep> Steps;
    std::uint32_t Vector = 0;
    std::vector<TInitStep> Handler;
};

// The two bytes of a 16-bit register: its ...L and ...H names where the source has them, else
// the register's name and the byte after it.
std::optional<std::pair<TNamedRegister, TNamedRegister>> WordRegister(const TDevice& device,
                                                                      const std::string& name) {
    const auto low = FirstRegister(device, {name + "L"});
    const auto high = FirstRegister(device, {name + "H"});
    if (low && high)
        return std::pair{*low, *high};
    if (const auto word = FirstRegister(device, {name}))
        return std::pair{*word, TNamedRegister{word->Name + "+1", word->Store}};
    return std::nullopt;
}

// The top value, low byte first: the core keeps the low byte until the high one comes.
void AddTop(std::vector<TInitStep>& steps, const std::pair<TNamedRegister, TNamedRegister>& word) {
    steps.push_back(LoadStep("tick_top", {}, TInitStep::TOp::LoadLow));
    steps.push_back(StoreStep(word.first));
    steps.push_back(LoadStep("tick_top", {}, TInitStep::TOp::LoadHigh));
    steps.push_back(StoreStep(word.second, "the count of a tick, less one"));
}

// A value loaded and stored, the comment on the load.
void AddWrite(std::vector<TInitStep>& steps, const std::string& value, const TNamedRegister& reg,
              std::string comment) {
    steps.push_back(LoadStep(value, std::move(comment)));
    steps.push_back(StoreStep(reg));
}

// The prescalers of a timer whose clock selections the header names PREFIX<divisor>_gc; where it
// does not, their codes, FIRST for the smallest divisor and one more for each next, at bit SHIFT.
std::vector<TTickPrescale> NamedPrescalers(const TDevice& device, const std::string& prefix,
                                           std::initializer_list<std::uint32_t> divisors,
                                           unsigned first, unsigned shift) {
    std::vector<TTickPrescale> prescalers;
    unsigned code = first;
    for (const std::uint32_t divisor : divisors) {
        const std::string name = prefix + std::to_string(divisor) + "_gc";
        prescalers.push_back(
            {divisor, FindBit(device, name) != nullptr
                          ? name
                          : "(" + std::to_string(code) + "<<" + std::to_string(shift) + ")"});
        ++code;
    }
    return prescalers;
}

// The handler of a timer whose flag stays set until a 1 is written to it.
std::vector<TInitStep> FlagClearingHandler(const std::string& timer, const std::string& flag,
                                           const TNamedRegister& flags) {
    return {NoteStep("; " + timer + "'s interrupt, tick_rate times a second"),
            LoadStep(flag, "its flag stays set until a 1 clears it"), StoreStep(flags),
            PlainStep("reti")};
}

std::optional<TModernTimer> Tcb0(const TDevice& device) {
    const auto vector = VectorSlot(device, {"TCB0_INT_vect"});
    const auto a = FirstRegister(device, {"TCB0_CTRLA"});
    const auto b = FirstRegister(device, {"TCB0_CTRLB"});
    const auto enable = FirstRegister(device, {"TCB0_INTCTRL"});
    const auto flags = FirstRegister(device, {"TCB0_INTFLAGS"});
    const auto compare = WordRegister(device, "TCB0_CCMP");
    if (!vector || !a || !b || !enable || !flags || !compare)
        return std::nullopt;
    // tinyAVR 0/1 and megaAVR 0 name the clock selections CLKDIVn, the later parts DIVn.
    const std::string capture = FirstBit(device, {"TCB_CAPT_bm"}).value_or("0x01");
    TModernTimer timer;
    timer.Count = {
        "TCB0",
        65535,
        {{1, FirstBit(device, {"TCB_CLKSEL_DIV1_gc", "TCB_CLKSEL_CLKDIV1_gc"}).value_or("0x00")},
         {2, FirstBit(device, {"TCB_CLKSEL_DIV2_gc", "TCB_CLKSEL_CLKDIV2_gc"}).value_or("0x02")}}};
    timer.Steps = {
        NoteStep("; Tick: TCB0 in periodic interrupt mode, an interrupt tick_rate "
                 "times a second"),
        LoadStep(FirstBit(device, {"TCB_CNTMODE_INT_gc"}).value_or("0x00"), "periodic interrupt"),
        StoreStep(*b)};
    AddTop(timer.Steps, *compare);
    AddWrite(timer.Steps, capture, *enable, "its interrupt");
    AddWrite(timer.Steps, "tick_select|" + FirstBit(device, {"TCB_ENABLE_bm"}).value_or("0x01"), *a,
             "the prescaler, and the timer runs");
    timer.Vector = *vector;
    timer.Handler = FlagClearingHandler("TCB0", capture, *flags);
    return timer;
}

std::optional<TModernTimer> Tca0(const TDevice& device) {
    const auto vector = VectorSlot(device, {"TCA0_OVF_vect", "TCA0_LUNF_vect"});
    const auto a = FirstRegister(device, {"TCA0_SINGLE_CTRLA"});
    const auto enable = FirstRegister(device, {"TCA0_SINGLE_INTCTRL"});
    const auto flags = FirstRegister(device, {"TCA0_SINGLE_INTFLAGS"});
    const auto period = WordRegister(device, "TCA0_SINGLE_PER");
    if (!vector || !a || !enable || !flags || !period)
        return std::nullopt;
    const std::string overflow = FirstBit(device, {"TCA_SINGLE_OVF_bm"}).value_or("0x01");
    TModernTimer timer;
    timer.Count = {
        "TCA0", 65535,
        NamedPrescalers(device, "TCA_SINGLE_CLKSEL_DIV", {1, 2, 4, 8, 16, 64, 256, 1024}, 0, 1)};
    timer.Steps = {NoteStep("; Tick: TCA0 in normal mode, an overflow tick_rate times a second")};
    AddTop(timer.Steps, *period);
    AddWrite(timer.Steps, overflow, *enable, "the overflow's interrupt");
    AddWrite(timer.Steps,
             "tick_select|" + FirstBit(device, {"TCA_SINGLE_ENABLE_bm"}).value_or("0x01"), *a,
             "the prescaler, and the timer runs");
    timer.Vector = *vector;
    timer.Handler = FlagClearingHandler("TCA0", overflow, *flags);
    return timer;
}

std::optional<TModernTimer> Tcc0(const TDevice& device) {
    const auto vector = VectorSlot(device, {"TCC0_OVF_vect"});
    const auto a = FirstRegister(device, {"TCC0_CTRLA"});
    const auto enable = FirstRegister(device, {"TCC0_INTCTRLA"});
    const auto period = WordRegister(device, "TCC0_PER");
    if (!vector || !a || !enable || !period)
        return std::nullopt;
    TModernTimer timer;
    timer.Count = {"TCC0", 65535,
                   NamedPrescalers(device, "TC_CLKSEL_DIV", {1, 2, 4, 8, 64, 256, 1024}, 1, 0)};
    timer.Steps = {NoteStep("; Tick: TCC0 in normal mode, an overflow tick_rate times a second")};
    AddTop(timer.Steps, *period);
    AddWrite(timer.Steps,
             FirstBit(device, {"TC_OVFINTLVL_LO_gc", "TC0_OVFINTLVL0_bm"}).value_or("0x01"),
             *enable, "the overflow's interrupt at the low level");
    AddWrite(timer.Steps, "tick_select", *a, "the prescaler: the timer runs");
    timer.Vector = *vector;
    timer.Handler = {
        NoteStep("; TCC0's overflow, tick_rate times a second; the core clears its flag"),
        PlainStep("reti")};
    return timer;
}

} // namespace

std::variant<TInitPlan, std::string> ModernTickRoutine(const TDevice& device, std::uint32_t hz,
                                                       std::uint32_t clockHz) {
    std::optional<TModernTimer> timer;
    if (device.Core == TCore::Xmega) {
        timer = Tcc0(device);
        if (!timer)
            return "has no TCC0 with its overflow vector (TCC0_CTRLA, INTCTRLA, PER)";
    } else {
        timer = Tcb0(device);
        if (!timer || !TickReaches(timer->Count, hz, clockHz)) {
            std::optional<TModernTimer> tca = Tca0(device);
            if (tca || !timer)
                timer = std::move(tca);
        }
        if (!timer)
            return "has no TCB0 or TCA0 with its vector (TCB0_CTRLA to CCMP, TCA0_SINGLE_CTRLA "
                   "to PER)";
    }
    if (!TickReaches(timer->Count, hz, clockHz))
        return TickReachRefusal(timer->Count, hz, clockHz);
    TInitPlan plan;
    plan.Constants.push_back(TickRateConstant(hz));
    plan.Derived = TickPrescalerLines(timer->Count);
    plan.Steps = std::move(timer->Steps);
    plan.TickVector = timer->Vector;
    plan.Handler = std::move(timer->Handler);
    return plan;
}

} // namespace quorvane
