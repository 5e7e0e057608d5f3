// The tick of AVR8X and XMEGA. AVR8X takes TCB0 in its periodic interrupt mode, counting
// CLK_PER or CLK_PER / 2 up to CCMP, where that reaches the rate, else TCA0 in its normal mode
// up to PER with its prescalers from 1 to 1024; neither clears its interrupt flag on entry, so
// the handler writes it with 1. XMEGA takes TCC0 in its normal mode up to PER, its overflow at
// the low level, which the frame enables in PMIC_CTRL with the others; the core clears its flag.
// The 16-bit top values are written low byte first, as these cores latch them.
#pragma once

#include "device/Device.h"
#include "generate/InitPlan.h"

#include <cstdint>
#include <string>
#include <variant>

namespace quorvane {

std::variant<TInitPlan, std::string> ModernTickRoutine(const TDevice& device, std::uint32_t hz,
                                                       std::uint32_t clockHz);

} // namespace quorvane
