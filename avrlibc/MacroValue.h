// The integer value of a macro, or of an expression over the macros, as avr-gcc's preprocessor
// would compute it in "#if": expanded by the table (avrlibc/MacroExpansion.h), then evaluated
// (avrlibc/IntegerExpression.h).
#pragma once

#include "avrlibc/MacroTable.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane {

// Nothing where the macro is not defined, is function-like, or expands to no integer
// expression (a vector's "__vector_1", a register name "r26").
std::optional<std::int64_t> MacroValue(const TMacroTable& table, std::string_view name);

std::optional<std::int64_t> ExpressionValue(const TMacroTable& table, std::string_view expression);

} // namespace quorvane
