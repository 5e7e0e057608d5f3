#include "ReferenceScan.h"

#include "device/PortsU.h"

#include <algorithm>
#include <cstdint>
#include <regex>

namespace quorvane::fuzz {

namespace {

std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// At most `count` characters from the 1-based position `pos`.
std::string From(const std::string& text, std::size_t pos, std::size_t count) {
    return pos - 1 < text.size() ? text.substr(pos - 1, count) : std::string();
}

// A vector equate or INT_VECTORS_SIZE, by the rule written as one pattern, on the part of the
// line that the scanner keeps (its first 263 characters).
void ReferenceEquate(const std::string& line, THeaderVectors& vectors) {
    static const std::regex rule(
        R"(^[ \t]*\.[Ee][Qq][Uu][ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*=)"
        R"([ \t]*(0[xX][0-9A-Fa-f]+|\$[0-9A-Fa-f]+|[0-9]+)[ \t]*(;(.*))?$)");
    const std::string head = line.substr(0, 263);
    std::smatch match;
    if (!std::regex_match(head, match, rule))
        return;
    const std::string name = match[1];
    std::string digits = match[2];
    int base = 10;
    if (digits[0] == '$' || (digits.size() > 1 && (digits[1] == 'x' || digits[1] == 'X'))) {
        base = 16;
        digits.erase(0, digits[0] == '$' ? 1 : 2);
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * base + static_cast<std::uint64_t>(digit);
        if (value > THeaderVectors::MaxValue)
            return;
    }
    const std::string comment = match[4];
    const std::size_t from = comment.find_first_not_of(" \t");
    const std::string trimmed =
        from == std::string::npos
            ? std::string()
            : comment.substr(from, comment.find_last_not_of(" \t") + 1 - from);
    const auto ends = [&](const std::string& tail) {
        return name.size() >= tail.size() && name.substr(name.size() - tail.size()) == tail;
    };
    if (name == "INT_VECTORS_SIZE") {
        vectors.IntVectorsSize = static_cast<std::uint32_t>(value);
    } else if (ends("addr") || ends("_vect")) {
        // The rules above are the reference's own; what the list keeps of a match is the list's.
        vectors.Note(name, static_cast<std::uint32_t>(value), trimmed);
    }
}

} // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        lines.emplace_back(text.substr(0, end));
        std::size_t next = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++next;
        text.remove_prefix(std::min(next, text.size()));
    }
    return lines;
}

void ReferenceScan(std::string_view text, TGenerationSettings& settings) {
    for (const std::string& line : SplitLines(text)) {
        const std::string u = Upper(line);
        if (u.find(".EQU") != std::string::npos)
            ReferenceEquate(line, settings.HeaderVectors);
        if (u.substr(0, 7) == ".DEVICE")
            settings.DeviceName = From(u, 9, 255);
        if (u.substr(0, 4) != ".EQU")
            continue;
        std::string s = From(u, 6, 255);
        s = s.substr(0, s.find_first_of(" \t"));
        if (s == "SPL") {
            settings.HasSPL = true;
        } else if (s == "SPH") {
            settings.HasSPH = true;
        } else if (s == "SRAM_START") {
            const std::size_t equals = u.find('=');
            settings.SramStart =
                equals == std::string::npos ? From(u, 1, 255) : u.substr(equals + 1, 255);
        } else if (s.size() == 6 && s.substr(0, 4) == "PORT") {
            NotePortSymbol(s);
        }
    }
}

} // namespace quorvane::fuzz
