// The routine that starts a periodic interrupt at a rate in Hz on the classic core: Timer0 in
// CTC mode where it has one (WGM01 in TCCR0A or TCCR0, compare register OCR0A or OCR0; the
// reduced core's 16-bit Timer0 by WGM02 in TCCR0B) and reaches the rate, else Timer1 (WGM12 in
// TCCR1B, OCR1A). AVR8X and XMEGA take their own timers (ModernTick.h). The assembler picks the
// smallest prescaler whose count fits the timer and computes the compare value from the clock
// constant; an assemble-time test stops where none fits. The compare vector, found by its
// address among the device's vectors, jumps to the handler Tick, which the compare match's flag
// needs no clearing for and ends in reti. The asynchronous Timer0 of the ATmega103, 64 and 128
// has its own prescalers (select 3 is /32).
#pragma once

#include "device/Device.h"
#include "generate/InitPlan.h"
#include "generate/Settings.h"

#include <cstdint>
#include <string>
#include <variant>

namespace quorvane {

std::variant<TInitPlan, std::string> TickRoutine(const TDevice& device, std::uint32_t hz,
                                                 std::uint32_t clockHz);

} // namespace quorvane
