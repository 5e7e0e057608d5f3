#include "ReferenceScan.h"

#include "device/PortTable.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <regex>

namespace quorvane::fuzz {

namespace {

// Every rule reads a line's first 263 characters (".DEVICE", one skipped character and a name
// of 255); only the value of a "SRAM_START" line is taken from the whole line.
constexpr std::size_t HeadLength = 263;

constexpr std::size_t npos = std::string::npos;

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

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), npos, tail) == 0;
}

// The digits of a value in `base`, or nothing past the largest value a header may give.
std::optional<std::uint32_t> NumberOf(const std::string& digits, int base) {
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > THeaderVectors::MaxValue)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// A VALUE as one pattern: "0x" or "0X" and hex digits, "$" and hex digits, or decimal digits
// (a "0x" or "0X" without a hex digit after it makes no value).
const std::string ValuePattern = R"((?:0[xX]([0-9A-Fa-f]+)|\$([0-9A-Fa-f]+)|(?!0[xX])([0-9]+)))";

std::optional<std::uint32_t> ValueOfMatch(const std::smatch& match, std::size_t first) {
    if (match[first].matched)
        return NumberOf(match[first], 16);
    if (match[first + 1].matched)
        return NumberOf(match[first + 1], 16);
    return NumberOf(match[first + 2], 10);
}

// A vector equate or INT_VECTORS_SIZE, by the rule written as one pattern, on the line's head.
void ReferenceEquate(const std::string& head, THeaderVectors& vectors) {
    static const std::regex rule(R"(^[ \t]*\.[Ee][Qq][Uu][ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*=)"
                                 R"([ \t]*)" +
                                 ValuePattern + R"([ \t]*(;(.*))?$)");
    std::smatch match;
    if (!std::regex_match(head, match, rule))
        return;
    const std::optional<std::uint32_t> value = ValueOfMatch(match, 2);
    if (!value)
        return;
    const std::string name = match[1];
    const std::string comment = match[6];
    const std::size_t from = comment.find_first_not_of(" \t");
    const std::string trimmed =
        from == npos ? std::string()
                     : comment.substr(from, comment.find_last_not_of(" \t") + 1 - from);
    if (name == "INT_VECTORS_SIZE") {
        vectors.IntVectorsSize = *value;
    } else if (EndsWith(name, "addr") || EndsWith(name, "_vect")) {
        // The rules above are the reference's own; what the list keeps of a match is the list's.
        vectors.Note(name, *value, trimmed);
    }
}

// The value after an equate's symbol: blanks, "=", blanks and a VALUE, whatever follows.
std::optional<std::uint32_t> EquatedValue(const std::string& afterSymbol) {
    static const std::regex rule(R"(^[ \t]*=[ \t]*)" + ValuePattern);
    std::smatch match;
    if (!std::regex_search(afterSymbol, match, rule))
        return std::nullopt;
    return ValueOfMatch(match, 1);
}

bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

bool IsPin(char c) {
    return c >= '0' && c <= '7';
}

// The names that ".EQU" lines in any spacing define: `symbol` is upper case, `afterSymbol`
// the rest of the head. Each rule is tried on its own.
void ReferenceNames(const std::string& symbol, const std::string& afterSymbol, THeader& h) {
    const std::pair<const char*, bool TRegisterNames::*> registers[] = {
        {"SMCR", &TRegisterNames::SMCR},
        {"MCUCR", &TRegisterNames::MCUCR},
        {"MCUCS", &TRegisterNames::MCUCS},
        {"MCUR", &TRegisterNames::MCUR},
        {"CPU_SPL", &TRegisterNames::CPU_SPL},
        {"CPU_SPH", &TRegisterNames::CPU_SPH},
        {"SLPCTRL_CTRLA", &TRegisterNames::SLPCTRL_CTRLA},
        {"SLEEP_CTRL", &TRegisterNames::SLEEP_CTRL},
        {"SRAM_START", &TRegisterNames::SRAM_START},
    };
    for (const auto& [name, flag] : registers) {
        if (symbol == name)
            h.Registers.*flag = true;
    }
    const auto port = [&h](char letter) -> TPortEquates& {
        return h.PortNames.at(static_cast<std::size_t>(letter - 'A'));
    };
    const auto pin = [](char digit) { return static_cast<std::size_t>(digit - '0'); };
    // DD<x><n>
    if (symbol.size() == 4 && StartsWith(symbol, "DD") && IsLetter(symbol[2]) && IsPin(symbol[3]))
        port(symbol[2]).DdNames.set(pin(symbol[3]));
    // DDR<x><n>
    if (symbol.size() == 5 && StartsWith(symbol, "DDR") && IsLetter(symbol[3]) && IsPin(symbol[4]))
        port(symbol[3]).DdrNames.set(pin(symbol[4]));
    // DDR<x>, and its value from this line: the last such line counts, number or not.
    if (symbol.size() == 4 && StartsWith(symbol, "DDR") && IsLetter(symbol[3])) {
        port(symbol[3]).HasDdrRegister = true;
        port(symbol[3]).DdrAddress = EquatedValue(afterSymbol);
    }
    // P<x>CR, and its value from this line
    if (symbol.size() == 4 && symbol[0] == 'P' && IsLetter(symbol[1]) && EndsWith(symbol, "CR")) {
        port(symbol[1]).HasControlRegister = true;
        port(symbol[1]).ControlAddress = EquatedValue(afterSymbol);
    }
    // PIN<x>
    if (symbol.size() == 4 && StartsWith(symbol, "PIN") && IsLetter(symbol[3]))
        port(symbol[3]).HasPinRegister = true;
    // PORT<x>_DIR
    if (symbol.size() == 9 && StartsWith(symbol, "PORT") && IsLetter(symbol[4]) &&
        EndsWith(symbol, "_DIR"))
        port(symbol[4]).HasDirRegister = true;
    // SRAM_START = INTERNAL_SRAM_START, the last such line in any spacing deciding
    if (symbol == "SRAM_START") {
        static const std::regex internal(R"(^[ \t]*=[ \t]*INTERNAL_SRAM_START(?:[ \t;/]|$))");
        h.SramStartNamesInternal = std::regex_search(afterSymbol, internal);
    }
    // EVSYS_..._PORT<x>_PIN<n>_gc
    static const std::regex eventPin(R"(EVSYS(?:_[A-Z0-9_]*)?_PORT([A-Z])_PIN([0-7])_GC)");
    if (std::smatch match; std::regex_match(symbol, match, eventPin))
        port(match.str(1)[0]).EventPins.set(pin(match.str(2)[0]));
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

THeader ReferenceScan(std::string_view text, std::size_t* deviceLines) {
    std::size_t devices = 0;
    THeader h;
    for (const std::string& line : SplitLines(text)) {
        const std::string u = Upper(line);
        const std::string head = line.substr(0, HeadLength);
        const std::string upperHead = u.substr(0, HeadLength);
        if (u.find(".EQU") != npos)
            ReferenceEquate(head, h.Vectors);
        // "#define INTERNAL_SRAM_START VALUE", in exact case: the last such line counts, number
        // or not.
        static const std::regex define(R"(^#define[ \t]+INTERNAL_SRAM_START[ \t]+)");
        if (std::smatch match; std::regex_search(head, match, define)) {
            static const std::regex value("^" + ValuePattern);
            const std::string rest = match.suffix();
            std::smatch number;
            h.InternalSramStart =
                std::regex_search(rest, number, value) ? ValueOfMatch(number, 1) : std::nullopt;
        }
        // After blanks, the directive as a whole word, then blanks and the name's letters,
        // digits and "_"; the first such line names the device.
        static const std::regex device(R"(^[ \t]*\.DEVICE(?:[ \t]+([A-Z0-9_]*)|[ \t]*$))");
        if (std::smatch match; std::regex_search(upperHead, match, device)) {
            if (devices++ == 0)
                h.DeviceName = std::string(match[1]).substr(0, 255);
        }
        if (!StartsWith(u, ".EQU"))
            continue;

        // After ".EQU" and one character of any kind, a symbol up to the first blank or tab.
        std::string s = From(u, 6, 255);
        s = s.substr(0, s.find_first_of(" \t"));
        if (s == "SP") {
            h.HasSP = true;
        } else if (s == "SPL") {
            h.HasSPL = true;
        } else if (s == "SPH") {
            h.HasSPH = true;
        } else if (s == "SRAM_START") {
            const std::size_t equals = u.find('=');
            h.SramStart = equals == npos ? From(u, 1, 255) : u.substr(equals + 1, 255);
        } else if (s.size() == 6 && StartsWith(s, "PORT")) {
            NotePortSymbol(h.Ports, s);
        }

        // After ".EQU" and at least one blank or tab, any more of them, then a symbol up to a
        // blank, a tab or "=": all in the head.
        if (upperHead.size() <= 4 || (upperHead[4] != ' ' && upperHead[4] != '\t'))
            continue;
        const std::size_t start = upperHead.find_first_not_of(" \t", 4);
        if (start == npos)
            continue;
        const std::size_t end = std::min(upperHead.find_first_of(" \t=", start), upperHead.size());
        if (end > start)
            ReferenceNames(upperHead.substr(start, end - start), head.substr(end), h);
    }
    if (deviceLines != nullptr)
        *deviceLines = devices;
    return h;
}

} // namespace quorvane::fuzz
