/*
 * Computes a value in three steps: split the text into tokens, expand the macros, evaluate what is
 * left; a failed expansion gives nothing.
 */
#include "avrlibc/MacroValue.h"

#include "avrlibc/IntegerExpression.h"
#include "avrlibc/MacroExpansion.h"

namespace quorvane {

std::optional<std::int64_t> MacroValue(const TMacroTable& table, std::string_view name) {
    const TMacro* macro = table.Find(name);
    // Without arguments a function-like macro would stay an unexpanded name, so it is refused
    // here.
    if (macro == nullptr || macro->Parameters)
        return std::nullopt;
    return ExpressionValue(table, name);
}

std::optional<std::int64_t> ExpressionValue(const TMacroTable& table, std::string_view expression) {
    const std::optional<std::vector<TToken>> expanded =
        ExpandTokens(table, SplitTokens(expression));
    if (!expanded)
        return std::nullopt;
    return EvaluateTokens(*expanded);
}

} // namespace quorvane
