#include "generate/TickPrescaler.h"

namespace quorvane {

using TKind = TInitDirective::TKind;

std::vector<TInitDirective> TickPrescalerLines(const TTickCount& count) {
    const std::string most = std::to_string(std::uint64_t{count.Top} + 1);
    std::vector<TInitDirective> lines = {
        {TKind::Equ, "tick_count", "(cpu_clock+tick_rate/2)/tick_rate", "cycles a tick, rounded"}};
    for (const TTickPrescale& p : count.Prescale) {
        const std::string divisor = std::to_string(p.Divisor);
        lines.push_back({TKind::If, {}, "tick_count <= " + most + "*" + divisor, {}});
        lines.push_back(
            {TKind::Equ, "tick_select", p.Select, count.Name + "'s clock / " + divisor});
        lines.push_back({TKind::Equ,
                         "tick_top",
                         "(cpu_clock+" + divisor + "*tick_rate/2)/(" + divisor + "*tick_rate)-1",
                         {}});
        lines.push_back({TKind::Else, {}, {}, {}});
    }
    lines.push_back({TKind::Error,
                     {},
                     "no prescaler of " + count.Name + " reaches tick_rate at cpu_clock",
                     {}});
    lines.push_back({TKind::Equ, "tick_select", "0", {}});
    lines.push_back({TKind::Equ, "tick_top", "0", {}});
    for (std::size_t i = 0; i < count.Prescale.size(); ++i)
        lines.push_back({TKind::EndIf, {}, {}, {}});
    return lines;
}

std::uint64_t TickCycles(std::uint32_t hz, std::uint32_t clockHz) {
    return (std::uint64_t{clockHz} + hz / 2) / hz;
}

bool TickReaches(const TTickCount& count, std::uint32_t hz, std::uint32_t clockHz) {
    const std::uint64_t cycles = TickCycles(hz, clockHz);
    return cycles != 0 && cycles <= (std::uint64_t{count.Top} + 1) * count.Prescale.back().Divisor;
}

std::string TickReachRefusal(const TTickCount& count, std::uint32_t hz, std::uint32_t clockHz) {
    std::string text = "cannot tick at ";
    text += std::to_string(hz);
    text += " Hz from ";
    text += std::to_string(clockHz);
    text += " Hz: ";
    text += count.Name;
    text += " counts ";
    text += std::to_string(std::uint64_t{count.Top} + 1);
    text += " steps of at most clock / ";
    text += std::to_string(count.Prescale.back().Divisor);
    return text;
}

TInitConstant TickRateConstant(std::uint32_t hz) {
    return {"tick_rate", std::to_string(hz), "ticks a second"};
}

} // namespace quorvane
