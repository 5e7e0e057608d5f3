#include "header/LineScanner.h"

#include "device/PortsU.h"
#include "device/Text.h"
#include "header/VectorEquate.h"

#include <algorithm>
#include <cstring>

namespace quorvane {

namespace {

constexpr std::string_view SramStartSymbol = "SRAM_START";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Whether the line, upper-cased, starts with `prefix` (which is upper case already).
bool StartsWithUpper(std::string_view line, std::string_view prefix) {
    if (line.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (UpperAscii(line[i]) != prefix[i])
            return false;
    }
    return true;
}

bool EndsSymbol(std::string_view line, std::size_t after) {
    return line.size() == after || IsBlank(line[after]);
}

// Whether the symbol of a ".EQU" line, upper-cased, is `name`. The symbol starts after ".EQU"
// and one skipped character, and runs to the first blank or tab.
bool SymbolIs(std::string_view line, std::string_view name) {
    constexpr std::size_t first = 5;
    return line.size() >= first + name.size() && StartsWithUpper(line.substr(first), name) &&
           EndsSymbol(line, first + name.size());
}

// A six-character port-pin symbol "PORTxn", upper-cased into `out`, or nothing.
std::string_view PortSymbolOf(std::string_view line, char (&out)[6]) {
    if (line.size() < 11 || !StartsWithUpper(line.substr(5), "PORT") || !EndsSymbol(line, 11))
        return {};
    for (std::size_t i = 0; i < 6; ++i)
        out[i] = UpperAscii(line[5 + i]);
    if (IsBlank(out[4]) || IsBlank(out[5]))
        return {};
    return {out, 6};
}

bool IsSramStartLine(std::string_view line) {
    return StartsWithUpper(line, ".EQU") && SymbolIs(line, SramStartSymbol);
}

void AppendUpper(std::string& out, const char* p, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        out += UpperAscii(p[i]);
}

// What follows the line's first "=", at most 255 characters, upper-cased; without "=" the
// line itself from its first character.
std::string SramValueOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    return UpperAscii(line.substr(equals == std::string_view::npos ? 0 : equals + 1, 255));
}

// The symbol of a ".EQU" line in any spacing: after the blanks that follow ".EQU", up to a
// blank or "=". Empty when no blank follows ".EQU".
std::string_view LooseSymbolOf(std::string_view line) {
    std::size_t start = 4;
    if (line.size() <= start || !IsBlank(line[start]))
        return {};
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end]) && line[end] != '=')
        ++end;
    return line.substr(start, end - start);
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool IsVectorName(std::string_view symbol) {
    return EndsWith(symbol, "addr") || EndsWith(symbol, "_vect") || symbol == "INT_VECTORS_SIZE";
}

bool IsPortLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

bool IsPinDigit(char c) {
    return c >= '0' && c <= '7';
}

bool IsPrefixAt(const char* symbol, const char* prefix) {
    return std::strncmp(symbol, prefix, std::strlen(prefix)) == 0;
}

} // namespace

void THeaderLineScanner::Line(const char* p, std::size_t size) {
    if (size > HeadSize) {
        if (IsBlank(p[0]) || p[0] == '.') {
            Piece(p, size);
            LineEnd();
        }
        return;
    }
    // A line of five characters or fewer matches no rule; only "." and, for a vector equate,
    // blanks start one.
    if (size >= 6 && (p[0] == '.' || IsBlank(p[0])))
        Examine({p, size});
}

void THeaderLineScanner::Piece(const char* p, std::size_t size) {
    if (headSize_ == 0 && !ignored_ && !longLine_ && !IsBlank(p[0]) && p[0] != '.')
        ignored_ = true;
    if (ignored_)
        return;
    if (headSize_ < HeadSize) {
        const std::size_t take = std::min(size, HeadSize - headSize_);
        std::memcpy(head_ + headSize_, p, take);
        headSize_ += take;
        p += take;
        size -= take;
        if (size == 0)
            return;
    }
    if (!longLine_) {
        longLine_ = true;
        StartTail();
    }
    if (tail_ == TTail::SeekEquals) {
        const auto* equals = static_cast<const char*>(std::memchr(p, '=', size));
        if (equals == nullptr)
            return;
        tailHasEquals_ = true;
        tail_ = TTail::CaptureValue;
        size -= static_cast<std::size_t>(equals + 1 - p);
        p = equals + 1;
    }
    if (tail_ == TTail::CaptureValue) {
        const std::size_t take = std::min(size, ValueSize - value_.size());
        AppendUpper(value_, p, take);
        if (value_.size() == ValueSize)
            tail_ = TTail::Skip;
    }
}

// The line runs past the head. Only a "SRAM_START" line needs more of it: its value after the
// first "=", which may lie anywhere in the line.
void THeaderLineScanner::StartTail() {
    const std::string_view line(head_, headSize_);
    tail_ = TTail::Skip;
    if (!IsSramStartLine(line))
        return;
    if (line.find('=') == std::string_view::npos) {
        tail_ = TTail::SeekEquals;
        return;
    }
    tailHasEquals_ = true;
    value_ = SramValueOf(line);
    if (value_.size() < ValueSize)
        tail_ = TTail::CaptureValue;
}

void THeaderLineScanner::LineEnd() {
    if (!ignored_ && headSize_ > 0)
        Examine({head_, headSize_});
    headSize_ = 0;
    ignored_ = false;
    longLine_ = false;
    tail_ = TTail::Skip;
    tailHasEquals_ = false;
    value_.clear();
}

void THeaderLineScanner::Examine(std::string_view line) {
    if (line[0] != '.') {
        if (IsBlank(line[0]))
            NoteEquateLine(line, header_.Vectors);
        return;
    }
    // The second letter tells the two kinds apart cheaply.
    const char kind = line.size() > 1 ? UpperAscii(line[1]) : '\0';
    if (kind == 'D' && StartsWithUpper(line, ".DEVICE"))
        header_.DeviceName = UpperAscii(line.size() > 8 ? line.substr(8, 255) : "");
    else if (kind == 'E' && line.size() >= 6 && StartsWithUpper(line, ".EQU"))
        ExamineEqu(line);
}

void THeaderLineScanner::ExamineEqu(std::string_view line) {
    switch (UpperAscii(line[5])) {
    case 'S':
        if (line.size() >= 8 && UpperAscii(line[6]) == 'P' && EndsSymbol(line, 8)) {
            const char last = UpperAscii(line[7]);
            header_.HasSPL = header_.HasSPL || last == 'L';
            header_.HasSPH = header_.HasSPH || last == 'H';
        } else if (SymbolIs(line, SramStartSymbol)) {
            header_.SramStart = longLine_ && tailHasEquals_ ? value_ : SramValueOf(line);
        }
        break;
    case 'P': {
        char buffer[6];
        if (const std::string_view symbol = PortSymbolOf(line, buffer); !symbol.empty())
            NotePortSymbol(header_.Ports, symbol);
        break;
    }
    default:
        break;
    }
    if (const std::string_view symbol = LooseSymbolOf(line); !symbol.empty())
        NoteSymbol(line, symbol);
}

// The rules of a symbol in any spacing: the vector equates by their own rule, and the names
// that the frame asks about, compared in upper case.
void THeaderLineScanner::NoteSymbol(std::string_view line, std::string_view symbol) {
    if (IsVectorName(symbol)) {
        NoteEquateLine(line, header_.Vectors);
        return;
    }
    // No name asked about is longer; the longest is "SLPCTRL_CTRLA".
    char upper[16] = {};
    if (symbol.size() >= sizeof upper)
        return;
    for (std::size_t i = 0; i < symbol.size(); ++i)
        upper[i] = UpperAscii(symbol[i]);
    const std::string_view name(upper, symbol.size());
    TRegisterNames& registers = header_.Registers;
    const auto port = [this](char letter) -> TPortNames& {
        return header_.PortNames[static_cast<std::size_t>(letter - 'A')];
    };
    switch (name.size()) {
    case 4:
        if (IsPrefixAt(upper, "DDR") && IsPortLetter(upper[3])) {
            TPortNames& names = port(upper[3]);
            names.HasDdrRegister = true;
            names.DdrAddress = EquateValueOf(
                line.substr(static_cast<std::size_t>(symbol.data() - line.data()) + symbol.size()));
        } else if (IsPrefixAt(upper, "DD") && IsPortLetter(upper[2]) && IsPinDigit(upper[3]))
            port(upper[2]).DdNames.set(static_cast<std::size_t>(upper[3] - '0'));
        else if (name == "SMCR")
            registers.SMCR = true;
        break;
    case 5:
        if (IsPrefixAt(upper, "DDR") && IsPortLetter(upper[3]) && IsPinDigit(upper[4]))
            port(upper[3]).DdrNames.set(static_cast<std::size_t>(upper[4] - '0'));
        else if (name == "MCUCR")
            registers.MCUCR = true;
        else if (name == "MCUCS")
            registers.MCUCS = true;
        break;
    case 7:
        registers.CPU_SPL = registers.CPU_SPL || name == "CPU_SPL";
        registers.CPU_SPH = registers.CPU_SPH || name == "CPU_SPH";
        break;
    case 9:
        if (IsPrefixAt(upper, "PORT") && IsPortLetter(upper[4]) && name.substr(5) == "_DIR")
            port(upper[4]).HasDirRegister = true;
        break;
    case 10:
        registers.SLEEP_CTRL = registers.SLEEP_CTRL || name == "SLEEP_CTRL";
        registers.SRAM_START = registers.SRAM_START || name == SramStartSymbol;
        break;
    case 13:
        registers.SLPCTRL_CTRLA = registers.SLPCTRL_CTRLA || name == "SLPCTRL_CTRLA";
        break;
    default:
        break;
    }
}

THeader ScanHeaderText(std::string_view text) {
    THeader header;
    THeaderLineScanner scanner(header);
    scanner.Feed(text);
    scanner.Finish();
    return header;
}

} // namespace quorvane
