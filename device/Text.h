// Text rules shared by the whole core. Strings are 8-bit bytes, exactly as they came from a
// file or a control; positions count from 1, as the frame and the scanner describe them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// At most `count` characters from position `pos` (1-based). A position past the end yields
// nothing; a position below 1 counts as 1.
std::string_view Copy(std::string_view text, std::ptrdiff_t pos, std::size_t count);

// 1-based position of the first occurrence of `needle`, or 0.
std::size_t Pos(std::string_view needle, std::string_view text);

// Upper-cases the letters a to z only; every other byte stays as it is.
constexpr char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
std::string UpperAscii(std::string_view text);

// The file name part of a path: what follows its last folder separator. On Windows the
// separators are "\", "/" and the drive colon; elsewhere only "/", since "\" and ":" are
// ordinary characters of a file name there.
std::string FileNamePart(std::string_view path);

} // namespace quorvane
