#include "header/VectorEquate.h"

#include "device/Text.h"

#include <array>
#include <cstring>

namespace quorvane {

namespace {

constexpr std::string_view VectorsSizeName = "INT_VECTORS_SIZE";

// What each byte may be in an equate line, looked up once per byte: the rule runs on every
// vector line of a header.
enum : unsigned char { Blank = 1, NameStart = 2, NameChar = 4 };

constexpr std::array<unsigned char, 256> ClassTable = [] {
    std::array<unsigned char, 256> table{};
    table[' '] = table['\t'] = Blank;
    for (std::size_t c = 0; c < table.size(); ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (letter)
            table[c] = NameStart | NameChar;
        if (c >= '0' && c <= '9')
            table[c] = NameChar;
    }
    return table;
}();

bool Is(char c, unsigned char what) {
    return (ClassTable[static_cast<unsigned char>(c)] & what) != 0;
}

const char* SkipBlanks(const char* p, const char* end) {
    while (p != end && Is(*p, Blank))
        ++p;
    return p;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char upper = UpperAscii(c);
    return upper >= 'A' && upper <= 'F' ? upper - 'A' + 10 : 99;
}

// Digits of `base` from p, at least one, worth at most MaxValue; nullptr if not.
const char* ReadNumber(const char* p, const char* end, std::uint32_t base, std::uint32_t& value) {
    const char* const start = p;
    std::uint32_t sum = 0;
    for (; p != end; ++p) {
        const auto digit = static_cast<std::uint32_t>(DigitValue(*p));
        if (digit >= base)
            break;
        sum = sum * base + digit;
        if (sum > THeaderVectors::MaxValue)
            return nullptr;
    }
    value = sum;
    return p == start ? nullptr : p;
}

const char* ReadValue(const char* p, const char* end, std::uint32_t& value) {
    if (p != end && *p == '$')
        return ReadNumber(p + 1, end, 16, value);
    if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        return ReadNumber(p + 2, end, 16, value);
    return ReadNumber(p, end, 10, value);
}

template <std::size_t N> bool EndsWith(std::string_view text, const char (&tail)[N]) {
    constexpr std::size_t size = N - 1;
    return text.size() >= size && std::memcmp(text.data() + text.size() - size, tail, size) == 0;
}

std::string_view TrimmedComment(const char* p, const char* end) {
    p = SkipBlanks(p, end);
    while (end != p && Is(end[-1], Blank))
        --end;
    return {p, static_cast<std::size_t>(end - p)};
}

} // namespace

TEquateLine ParseEquateLine(std::string_view line) {
    const char* const end = line.data() + line.size();
    const char* p = SkipBlanks(line.data(), end);
    if (end - p < 5 || p[0] != '.' || UpperAscii(p[1]) != 'E' || UpperAscii(p[2]) != 'Q' ||
        UpperAscii(p[3]) != 'U' || !Is(p[4], Blank))
        return {};
    p = SkipBlanks(p + 5, end);
    if (p == end || !Is(*p, NameStart))
        return {};
    const char* const name = p;
    while (p != end && Is(*p, NameChar))
        ++p;
    TEquateLine out;
    out.Name = {name, static_cast<std::size_t>(p - name)};
    if (EndsWith(out.Name, "addr") || EndsWith(out.Name, "_vect"))
        out.Kind = TEquateLine::TKind::Vector;
    else if (out.Name == VectorsSizeName)
        out.Kind = TEquateLine::TKind::VectorsSize;
    else
        return {};
    p = SkipBlanks(p, end);
    if (p == end || *p != '=')
        return {};
    p = ReadValue(SkipBlanks(p + 1, end), end, out.Value);
    if (p == nullptr)
        return {};
    p = SkipBlanks(p, end);
    if (p != end && *p != ';')
        return {};
    if (p != end)
        out.Comment = TrimmedComment(p + 1, end);
    return out;
}

std::optional<std::uint32_t> EquateValueOf(std::string_view afterName) {
    const char* const end = afterName.data() + afterName.size();
    const char* p = SkipBlanks(afterName.data(), end);
    if (p == end || *p != '=')
        return std::nullopt;
    std::uint32_t value = 0;
    if (ReadValue(SkipBlanks(p + 1, end), end, value) == nullptr)
        return std::nullopt;
    return value;
}

std::optional<std::uint32_t> ValueAtStart(std::string_view text) {
    std::uint32_t value = 0;
    if (ReadValue(text.data(), text.data() + text.size(), value) == nullptr)
        return std::nullopt;
    return value;
}

std::optional<std::uint32_t> WholeValueOf(std::string_view text) {
    const char* const end = text.data() + text.size();
    std::uint32_t value = 0;
    if (text.empty() || ReadValue(text.data(), end, value) != end)
        return std::nullopt;
    return value;
}

void NoteEquateLine(std::string_view line, THeaderVectors& vectors) {
    const TEquateLine equate = ParseEquateLine(line);
    if (equate.Kind == TEquateLine::TKind::VectorsSize)
        vectors.IntVectorsSize = equate.Value;
    else if (equate.Kind == TEquateLine::TKind::Vector)
        vectors.Note(equate.Name, equate.Value, equate.Comment);
}

} // namespace quorvane
