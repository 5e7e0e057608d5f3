// The USART routine of AVR8X and XMEGA, 8N1 with the receiver and transmitter on and the TX pin
// made an output. AVR8X (tinyAVR 0/1/2, megaAVR 0, AVR Dx) divides by USARTn_BAUD =
// 64 * clock / (16 * baud); XMEGA's USARTxn takes BSEL as the classic UBRR, with BSCALE 0.
// Which pin is TX is the device's: AVR8X's default pins (PA6 on the 8-pin tinyAVR, PB2 and PA1
// on the others, pin 0 of ports A, C, F, B, E, G on megaAVR 0 and AVR Dx), XMEGA's pin 3 (USARTx0)
// or 7 (USARTx1) of port x.
#pragma once

#include "device/Device.h"
#include "generate/InitPlan.h"
#include "generate/Settings.h"

#include <cstdint>
#include <string>
#include <variant>

namespace quorvane {

std::variant<TInitPlan, std::string>
ModernUsartRoutine(const TDevice& device, const TUsartSetting& setting, std::uint32_t clockHz);

} // namespace quorvane
