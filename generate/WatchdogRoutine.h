// The routine that turns the watchdog off at reset, in the device's own sequence: on the
// classic core WDRF is cleared first (while it is set, the newer parts hold WDE set), then the
// change enable and WDE are written and 0 within four cycles, or 0 alone on a part without a
// change enable; where the change enable is CCP's signature (ATtiny441/841/828/1634, the reduced
// core), 0xD8 goes to CCP and 0 follows within four instructions; AVR8X writes WDT_CTRLA, and
// XMEGA WDT_CTRL's change enable, after CCP's I/O signature.
#pragma once

#include "device/Device.h"
#include "generate/InitPlan.h"

#include <string>
#include <variant>
#include <vector>

namespace quorvane {

// The steps, or what the device lacks for them ("has no ...").
std::variant<std::vector<TInitStep>, std::string> WatchdogOffSteps(const TDevice& device);

} // namespace quorvane
