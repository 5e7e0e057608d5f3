#include "ReferenceScan.h"

#include "device/PortsU.h"

#include <algorithm>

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
