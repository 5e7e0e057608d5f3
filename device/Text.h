// Text rules shared by the whole core. Strings are 8-bit bytes, exactly as they came from a
// file or a control.
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Upper-cases the letters a to z only; every other byte stays as it is.
constexpr char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
std::string UpperAscii(std::string_view text);

// Lower-cases the letters A to Z only: the maker's "ATmega32U4" is avr-gcc's "atmega32u4".
constexpr char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
std::string LowerAscii(std::string_view text);

// The file name part of a path: what follows its last folder separator. On Windows the
// separators are "\", "/" and the drive colon; elsewhere only "/", since "\" and ":" are
// ordinary characters of a file name there.
std::string FileNamePart(std::string_view path);

} // namespace quorvane
