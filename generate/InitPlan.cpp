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

std::optional<std::string> InitRefusal(const TDevice& device, const TInitSettings& settings,
                                       bool usesInterrupts) {
    const std::string called = "the " + DeviceCalled(device) + " ";
    if (settings.ClockHz) {
        const auto steps = ClockSteps(device, *settings.ClockHz);
        if (const std::string* lack = std::get_if<std::string>(&steps))
            return "--clock " + std::to_string(*settings.ClockHz) + ": " + called + *lack;
    }
    if (settings.ClockDivide) {
        const auto steps = ClockDivideSteps(device, *settings.ClockDivide);
        if (const std::string* lack = std::get_if<std::string>(&steps))
            return "--clock-divide " + std::to_string(*settings.ClockDivide) + ": " + called +
                   *lack;
    }
    if (settings.WatchdogOff) {
        const auto steps = WatchdogOffSteps(device);
        if (const std::string* lack = std::get_if<std::string>(&steps))
            return "--watchdog off: " + called + *lack;
    }
    if (settings.Usart) {
        const std::string option = UsartOption(*settings.Usart);
        if (!settings.ClockHz)
            return option + ": the rate comes from the clock: give --clock HZ";
        const auto routine = UsartRoutine(device, *settings.Usart, *settings.ClockHz);
        if (const std::string* lack = std::get_if<std::string>(&routine))
            return option + ": " + called + *lack;
    }
    if (settings.TickHz) {
        const std::string option = "--tick " + std::to_string(*settings.TickHz);
        if (!settings.ClockHz)
            return option + ": the rate comes from the clock: give --clock HZ";
        if (!usesInterrupts)
            return option + ": the tick is an interrupt, which --no-interrupts leaves out";
        const auto routine = TickRoutine(device, *settings.TickHz, *settings.ClockHz);
        if (const std::string* lack = std::get_if<std::string>(&routine))
            return option + ": " + called + *lack;
    }
    return std::nullopt;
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
