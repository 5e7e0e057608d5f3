// The tokens of a macro body as the preprocessor sees them, as far as the reader needs them:
// identifiers, numbers, punctuators (the longest one that matches, "<<" before "<") and
// anything else as a byte of its own. Whitespace only separates tokens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

enum class TTokenKind { Identifier, Number, Punctuator, Other };

struct TToken {
    TTokenKind Kind = TTokenKind::Other;
    std::string Text;

    bool operator==(const TToken&) const = default;
};

std::vector<TToken> SplitTokens(std::string_view text);

constexpr bool IsIdentifierStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

constexpr bool IsIdentifierChar(char c) {
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

// Whether `text` is one identifier: a letter or "_", then letters, digits and "_".
bool IsIdentifier(std::string_view text);

} // namespace quorvane
