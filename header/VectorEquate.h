// The vector equate rule, for one line (its head, as the scanner keeps it): after blanks,
// ".equ" in any letter case, blanks, a NAME, blanks, "=", blanks and a VALUE, optionally followed
// by blanks and ";" and a comment. The NAME is an assembler symbol (a letter or "_", then
// letters, digits and "_"); it makes a vector equate when it ends in "addr" or "_vect", and
// INT_VECTORS_SIZE's value is read the same way (both exact case). A VALUE is decimal, "0x" or
// "0X" hex, or "$" hex, of at most THeaderVectors::MaxValue. Blanks are blanks and tabs.
#pragma once

#include "header/HeaderVectors.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane {

struct TEquateLine {
    enum class TKind { None, Vector, VectorsSize } Kind = TKind::None;
    std::string_view Name;
    std::uint32_t Value = 0;
    std::string_view Comment; // trimmed of blanks and tabs
};

TEquateLine ParseEquateLine(std::string_view line);

// The value of an equate from just after its name: blanks, "=", blanks and a VALUE as above,
// whatever follows it; nothing when the text is not of that form.
std::optional<std::uint32_t> EquateValueOf(std::string_view afterName);

// A VALUE as above at the very start of `text`, whatever follows it.
std::optional<std::uint32_t> ValueAtStart(std::string_view text);
// A VALUE as above that is the whole of `text`.
std::optional<std::uint32_t> WholeValueOf(std::string_view text);

// Adds the line's vector equate to the list, or takes its INT_VECTORS_SIZE value.
void NoteEquateLine(std::string_view line, THeaderVectors& vectors);

} // namespace quorvane
