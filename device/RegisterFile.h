// The register file's names, as both assemblers take them.
#pragma once

#include <string_view>

namespace quorvane {

// Whether `text` is a register of the register file: R0 to R31, in either case, without
// leading zeros.
bool IsRegister(std::string_view text);

} // namespace quorvane
