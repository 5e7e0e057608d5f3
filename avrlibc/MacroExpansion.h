// Macro expansion as the preprocessor does it, for the tokens of an expression that the reader
// evaluates: each macro's expansion is rescanned with that macro hidden, so that a macro that
// names itself ends; a function-like macro takes its arguments where "(" follows its name, and
// "##" pastes two tokens into one. The reader never feeds the tokens back to the preprocessor,
// so a name that a header poisons is no trouble here.
#pragma once

#include "avrlibc/MacroTable.h"

#include <optional>
#include <vector>

namespace quorvane {

// The expanded tokens; nothing where a function-like macro's arguments do not close, or where
// the expansion runs past a bound that no real header comes near (a macro that grows without
// end).
std::optional<std::vector<TToken>> ExpandTokens(const TMacroTable& table,
                                                const std::vector<TToken>& tokens);

} // namespace quorvane
