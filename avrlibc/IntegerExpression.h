// The value of an integer expression made of preprocessor tokens, as "#if" computes it: 64-bit
// arithmetic with C's operators and precedence, "?:", decimal, hexadecimal, octal and binary
// literals with their U and L suffixes, and casts to the integer types that avr-libc's headers
// write ("(unsigned char)~_BV(0)" in <avr/fuse.h>), which truncate to the type's width on AVR.
#pragma once

#include "avrlibc/MacroTokens.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quorvane {

// Nothing where the tokens are not one whole expression (an identifier that no macro replaced,
// a string), and where its value is undefined: a division by zero, a shift by a negative count
// or by 64 or more. As in C, the side that "&&", "||" and "?:" do not take may be undefined.
std::optional<std::int64_t> EvaluateTokens(const std::vector<TToken>& tokens);

} // namespace quorvane
