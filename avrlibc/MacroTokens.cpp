/*
 * Cuts text into tokens in one pass from left to right. SplitTokens looks at the next byte and
 * tries blank, identifier, number, two-character punctuator and single punctuator in that order; a
 * byte that fits none becomes a token of kind Other. A token is at least one byte long, so the
 * scan moves on with each pass and ends.
 */
#include "avrlibc/MacroTokens.h"

#include <algorithm>
#include <array>

namespace quorvane {

namespace {

// Longest first, so that the first match is the longest.
constexpr std::array<std::string_view, 12> LongPunctuators = {
    "<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "##", "->", "++", "--"};

constexpr std::string_view ShortPunctuators = "+-*/%<>=!~&|^?:(),#[]{};.";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// ForEachLine cuts at "\n" alone, so the "\r" of a line that ends in "\r\n" is dropped here.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A preprocessing number: a digit, then digits, letters, "_", "." and a sign after an exponent
// letter ("1e+5"); "0x3F" and "10UL" are one token each.
std::size_t NumberLength(std::string_view text) {
    // The caller has checked the first byte, so the scan starts at 1 and text[i - 1] is in range.
    // In "0xE+1" the "+" follows an "E", which makes the whole text one number; "0xF+1" stops at
    // length 3.
    std::size_t i = 1;
    while (i < text.size()) {
        const char c = text[i];
        const char before = text[i - 1];
        const bool sign = (c == '+' || c == '-') &&
                          (before == 'e' || before == 'E' || before == 'p' || before == 'P');
        if (!IsIdentifierChar(c) && c != '.' && !sign)
            break;
        ++i;
    }
    return i;
}

} // namespace

std::vector<TToken> SplitTokens(std::string_view text) {
    std::vector<TToken> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        std::size_t length = 1;
        TTokenKind kind = TTokenKind::Other;
        if (IsIdentifierStart(c)) {
            length = static_cast<std::size_t>(
                std::find_if_not(rest.begin(), rest.end(), IsIdentifierChar) - rest.begin());
            kind = TTokenKind::Identifier;
        } else if (IsDigit(c) || (c == '.' && rest.size() > 1 && IsDigit(rest[1]))) {
            length = NumberLength(rest);
            kind = TTokenKind::Number;
        } else if (const auto found =
                       std::find_if(LongPunctuators.begin(), LongPunctuators.end(),
                                    [&](std::string_view p) { return rest.starts_with(p); });
                   found != LongPunctuators.end()) {
            length = found->size();
            kind = TTokenKind::Punctuator;
        } else if (ShortPunctuators.find(c) != std::string_view::npos) {
            kind = TTokenKind::Punctuator;
        }
        tokens.push_back({kind, std::string(rest.substr(0, length))});
        i += length;
    }
    return tokens;
}

// The expansion also asks this about pasted text: "PORT" and "B" joined make an identifier, which
// the rescan can expand.
bool IsIdentifier(std::string_view text) {
    return !text.empty() && IsIdentifierStart(text.front()) &&
           std::all_of(text.begin(), text.end(), IsIdentifierChar);
}

} // namespace quorvane
