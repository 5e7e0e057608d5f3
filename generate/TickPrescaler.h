// The part of the tick that every timer shares: the prescalers that a timer offers, the
// assemble-time chain that picks the first whose count fits the timer and computes the top
// value from the clock constant, and the tool's own test of whether any prescaler reaches the
// rate.
#pragma once

#include "generate/InitPlan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// A prescaler: its divisor and the clock-select value that picks it, a number or a header's
// name.
struct TTickPrescale {
    std::uint32_t Divisor;
    std::string Select;
};

// A timer's count: its name for the comments ("Timer0", "TCB0"), its largest top value and its
// prescalers, smallest first.
struct TTickCount {
    std::string Name;
    std::uint32_t Top = 255;
    std::vector<TTickPrescale> Prescale;
};

// tick_count, then tick_select and tick_top from the first prescaler that fits, in nested
// tests that both assemblers take alike; an assemble-time error where none does.
std::vector<TInitDirective> TickPrescalerLines(const TTickCount& count);

// The clock's cycles a tick, rounded.
std::uint64_t TickCycles(std::uint32_t hz, std::uint32_t clockHz);

// Whether some prescaler of the timer reaches hz from clockHz.
bool TickReaches(const TTickCount& count, std::uint32_t hz, std::uint32_t clockHz);

// The refusal of a rate that no prescaler reaches, with the timer's reach.
std::string TickReachRefusal(const TTickCount& count, std::uint32_t hz, std::uint32_t clockHz);

// The tick_rate constant of every tick.
TInitConstant TickRateConstant(std::uint32_t hz);

} // namespace quorvane
