// Whether the multipurpose register's name can be the #define of a GNU frame. There the name
// is a preprocessor macro, which replaces every word of that spelling: an instruction, a
// register or bit of the device, an operator of the GNU assembler or a label of the frame named
// so would no longer be itself, and avr-gcc would refuse the frame. Atmel's ".DEF" is no such
// macro.
#pragma once

#include "source/DeviceSource.h"

#include <optional>
#include <string>

namespace quorvane {

// What the name would replace, as a message says it ("ldi is an instruction"); nothing where
// the name can serve. The device's names are those of its header, or avr-libc's where avr-libc
// gave its facts; instructions, operators and the register file are compared in any letter case.
std::optional<std::string> GnuRegisterNameClash(const std::string& name,
                                                const TSourcedDevice& source);

} // namespace quorvane
