#include "generate/InitPlan.h"

#include "generate/WatchdogRoutine.h"

namespace quorvane {

std::optional<std::string> InitRefusal(const TDevice& device, const TInitSettings& settings) {
    if (settings.WatchdogOff) {
        const auto steps = WatchdogOffSteps(device);
        if (const std::string* lack = std::get_if<std::string>(&steps))
            return "--watchdog off: the " + DeviceCalled(device) + " " + *lack;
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
    return plan;
}

} // namespace quorvane
