#include "generate/InitPlan.h"

#include "generate/ClockDivide.h"
#include "generate/ClockRoutine.h"
#include "generate/TickRoutine.h"
#include "generate/UsartRoutine.h"
#include "generate/WatchdogRoutine.h"

#include <utility>

namespace quorvane {

namespace {

void Append(TInitPlan& plan, TInitPlan&& routine) {
    plan.Constants.insert(plan.Constants.end(), routine.Constants.begin(), routine.Constants.end());
    plan.Derived.insert(plan.Derived.end(), routine.Derived.begin(), routine.Derived.end());
    plan.Steps.insert(plan.Steps.end(), routine.Steps.begin(), routine.Steps.end());
    if (routine.TickVector) {
        plan.TickVector = routine.TickVector;
        plan.Handler = std::move(routine.Handler);
    }
}

std::string UsartOption(const TUsartSetting& usart) {
    std::string option = "--usart ";
    if (usart.Unit)
        option += std::to_string(*usart.Unit) + ":";
    return option + std::to_string(usart.Baud);
}

} // namespace

std::optional<TInitRefusal> RefuseInit(const TDevice& device, const TInitSettings& settings,
                                       bool usesInterrupts) {
    using TCause = TInitRefusal::TCause;
    const auto lacks = [](TInitItem item, const auto& made) -> std::optional<TInitRefusal> {
        if (const std::string* lack = std::get_if<std::string>(&made))
            return TInitRefusal{item, TCause::DeviceLacks, *lack};
        return std::nullopt;
    };
    if (settings.ClockHz) {
        if (auto refusal = lacks(TInitItem::Clock, ClockSteps(device, *settings.ClockHz)))
            return refusal;
    }
    if (settings.ClockDivide) {
        if (auto refusal =
                lacks(TInitItem::ClockDivide, ClockDivideSteps(device, *settings.ClockDivide)))
            return refusal;
    }
    if (settings.WatchdogOff) {
        if (auto refusal = lacks(TInitItem::Watchdog, WatchdogOffSteps(device)))
            return refusal;
    }
    if (settings.Usart) {
        if (!settings.ClockHz)
            return TInitRefusal{TInitItem::Usart, TCause::NeedsClock, {}};
        if (auto refusal =
                lacks(TInitItem::Usart, UsartRoutine(device, *settings.Usart, *settings.ClockHz)))
            return refusal;
    }
    if (settings.TickHz) {
        if (!settings.ClockHz)
            return TInitRefusal{TInitItem::Tick, TCause::NeedsClock, {}};
        if (!usesInterrupts)
            return TInitRefusal{TInitItem::Tick, TCause::NeedsInterrupts, {}};
        if (auto refusal =
                lacks(TInitItem::Tick, TickRoutine(device, *settings.TickHz, *settings.ClockHz)))
            return refusal;
    }
    return std::nullopt;
}

std::optional<std::string> InitRefusal(const TDevice& device, const TInitSettings& settings,
                                       bool usesInterrupts) {
    const std::optional<TInitRefusal> refusal = RefuseInit(device, settings, usesInterrupts);
    if (!refusal)
        return std::nullopt;
    std::string option;
    switch (refusal->Item) {
    case TInitItem::Clock:
        option = "--clock " + std::to_string(*settings.ClockHz);
        break;
    case TInitItem::ClockDivide:
        option = "--clock-divide " + std::to_string(*settings.ClockDivide);
        break;
    case TInitItem::Watchdog:
        option = "--watchdog off";
        break;
    case TInitItem::Usart:
        option = UsartOption(*settings.Usart);
        break;
    case TInitItem::Tick:
        option = "--tick " + std::to_string(*settings.TickHz);
        break;
    }
    switch (refusal->Cause) {
    case TInitRefusal::TCause::NeedsClock:
        return option + ": the rate comes from the clock: give --clock HZ";
    case TInitRefusal::TCause::NeedsInterrupts:
        return option + ": the tick is an interrupt, which --no-interrupts leaves out";
    case TInitRefusal::TCause::DeviceLacks:
        break;
    }
    return option + ": the " + DeviceCalled(device) + " " + refusal->Lack;
}

TInitPlan PlanInit(const TDevice& device, const TInitSettings& settings, bool usesInterrupts) {
    TInitPlan plan;
    if (settings.ClockHz)
        plan.Constants.push_back({ClockConstant, std::to_string(*settings.ClockHz),
                                  "the CPU clock in Hz, which the init routines compute from"});
    if (settings.ClockHz) {
        auto steps = ClockSteps(device, *settings.ClockHz);
        if (auto* written = std::get_if<std::vector<TInitStep>>(&steps))
            plan.Steps.insert(plan.Steps.end(), written->begin(), written->end());
    }
    if (settings.ClockDivide) {
        auto steps = ClockDivideSteps(device, *settings.ClockDivide);
        if (auto* written = std::get_if<std::vector<TInitStep>>(&steps))
            plan.Steps.insert(plan.Steps.end(), written->begin(), written->end());
    }
    if (settings.WatchdogOff) {
        auto steps = WatchdogOffSteps(device);
        if (auto* written = std::get_if<std::vector<TInitStep>>(&steps))
            plan.Steps.insert(plan.Steps.end(), written->begin(), written->end());
    }
    if (settings.Usart && settings.ClockHz) {
        auto routine = UsartRoutine(device, *settings.Usart, *settings.ClockHz);
        if (auto* written = std::get_if<TInitPlan>(&routine))
            Append(plan, std::move(*written));
    }
    if (settings.TickHz && settings.ClockHz && usesInterrupts) {
        auto routine = TickRoutine(device, *settings.TickHz, *settings.ClockHz);
        if (auto* written = std::get_if<TInitPlan>(&routine))
            Append(plan, std::move(*written));
    }
    return plan;
}

} // namespace quorvane
