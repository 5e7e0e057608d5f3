// The routine that divides a classic part's clock at run time by 1, 2, 4, ... 256: the
// prescaler's change enable (CLKPCE) and then the division into CLKPR within four cycles, or
// CCP's signature and then CLKPR (ATtiny441, 841, 828, 1634) or CLKPSR (the reduced core).
// avra's headers of the ATmega2560 and 2561 and the AT90PWM2 and 3 spell CLKPCE "CPKPCE":
// the frame writes its bit number, 7, with a note.
#pragma once

#include "device/Device.h"
#include "generate/InitPlan.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace quorvane {

std::variant<std::vector<TInitStep>, std::string> ClockDivideSteps(const TDevice& device,
                                                                   std::uint32_t divisor);

} // namespace quorvane
