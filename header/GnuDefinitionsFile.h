// The file of a header's definitions in GNU form that a GNU frame includes where avr-libc lacks
// the device: a line that says where they come from, then the definitions
// (header/GnuDefinitions.h), each line ending in LF as the GNU frame's do.
#pragma once

#include "header/GnuDefinitions.h"

#include <string>
#include <string_view>

namespace quorvane {

std::string GnuHeaderFileText(std::string_view headerFileName, const TGnuDefinitions& definitions);

} // namespace quorvane
