// The routine that sets up a USART of the classic core for 8N1 with its receiver and
// transmitter on, at a baud rate that the assembler turns into UBRR from the clock constant:
// the nearest divisor at 16 samples a bit, or at 8 with U2X where that misses the rate by less;
// an assemble-time test stops where the rate is missed by more than 2 % or UBRR would not fit.
// Each family's registers: UBRRnL/H, UCSRnA to C of USART0 to 3; URSEL where UBRRH and UCSRC
// share an address (the ATmega8, 16, 32, 162 and their kin); UBRRHI for the high bits
// (ATmega161/163, AT90S4433); the 8-bit UBRR, UCR and USR of the AT90S parts and the ATmega103.
#pragma once

#include "device/Device.h"
#include "generate/InitPlan.h"
#include "generate/Settings.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace quorvane {

// The constants, their derived values and the steps, or what the device lacks ("has no ...")
// or why the rate cannot be reached.
std::variant<TInitPlan, std::string>
UsartRoutine(const TDevice& device, const TUsartSetting& setting, std::uint32_t clockHz);

// The derived constants of a classic divisor (UBRR, XMEGA's BSEL): baud_ubrr, at 16 samples a
// bit or, where `u2x` names the double-speed bit, at 8 where that misses by less (baud_u2x
// then holds the bit), with the tests that stop the assembly past 2 % or past `most`.
std::vector<TInitDirective> ClassicDivisorLines(const std::string& u2x, std::uint32_t most);

} // namespace quorvane
