// The routine that gives AVR8X its clock at run time, where --clock asks for one, with CCP's
// I/O signature before each protected write. tinyAVR 0/1/2 and megaAVR 0 run from their 20 MHz
// oscillator (16 MHz where the FREQSEL fuse says so) through a prescaler of /6 after reset: the
// frame writes the prescaler that gives the clock asked (/1, 2, 4, 6, 8, 10, 12, 16, 24, 32, 48
// or 64), into CLKCTRL_MCLKCTRLB. AVR Dx run from OSCHF at 4 MHz: the frame selects the
// frequency in CLKCTRL_OSCHFCTRLA (1, 2, 3, 4, 8, 12, 16, 20 or 24 MHz). A classic part keeps
// the clock that its fuses set, and XMEGA its own: for them the clock is the constant alone.
#pragma once

#include "device/Device.h"
#include "generate/InitPlan.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace quorvane {

// The steps, none for a core whose clock the frame does not set, or why the clock cannot be had.
std::variant<std::vector<TInitStep>, std::string> ClockSteps(const TDevice& device,
                                                             std::uint32_t hz);

} // namespace quorvane
