#include "generate/InitPlan.h"

#include "generate/UsartRoutine.h"
#include "generate/WatchdogRoutine.h"

namespace quorvane {

std::optional<std::string> InitRefusal(const TDevice& device, const TInitSettings& settings) {
    if (settings.WatchdogOff) {
        const auto steps = WatchdogOffSteps(device);
        if (const std::string* lack = std::get_if<std::string>(&steps))
            return "--watchdog off: the " + DeviceCalled(device) + " " + *lack;
    }
    if (settings.Usart) {
        std::string option = "--usart ";
        if (settings.Usart->Unit)
            option += std::to_string(*settings.Usart->Unit) + ":";
        option += std::to_string(settings.Usart->Baud);
        if (!settings.ClockHz)
            return option + ": the rate comes from the clock: give --clock HZ";
        const auto routine = UsartRoutine(device, *settings.Usart, *settings.ClockHz);
        if (const std::string* lack = std::get_if<std::string>(&routine))
            return option + ": the " + DeviceCalled(device) + " " + *lack;
    }
    return std::nullopt;
}

TInitPlan PlanInit(const TDevice& device, const TInitSettings& settings) {
    TInitPlan plan;
    if (settings.ClockHz)
        plan.Constants.push_back({ClockConstant, std::to_string(*settings.ClockHz),
                                  "the CPU clock in Hz, which the init routines compute from"});
    if (settings.WatchdogOff) {
        auto steps = WatchdogOffSteps(device);
        if (auto* written = std::get_if<std::vector<TInitStep>>(&steps))
            plan.Steps.insert(plan.Steps.end(), written->begin(), written->end());
    }
    if (settings.Usart && settings.ClockHz) {
        auto routine = UsartRoutine(device, *settings.Usart, *settings.ClockHz);
        if (auto* written = std::get_if<TInitPlan>(&routine)) {
            plan.Constants.insert(plan.Constants.end(), written->Constants.begin(),
                                  written->Constants.end());
            plan.Derived.insert(plan.Derived.end(), written->Derived.begin(),
                                written->Derived.end());
            plan.Steps.insert(plan.Steps.end(), written->Steps.begin(), written->Steps.end());
        }
    }
    return plan;
}

} // namespace quorvane
