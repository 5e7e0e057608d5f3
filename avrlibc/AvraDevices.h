// The devices that avra 1.4.2 takes in a ".device" line: its own list ("avra --devices"). It
// refuses any other name ("Unknown device"), so a header written for such a device keeps its
// ".device" line where avra skips it (avrlibc/AvrasmHeader.h).
#pragma once

#include <string_view>

namespace quorvane {

// Letter case aside, as avra compares them.
bool AvraKnowsDevice(std::string_view name);

} // namespace quorvane
