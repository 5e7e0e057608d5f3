#include "header/LineScanner.h"

#include "device/PortsU.h"
#include "device/Text.h"

#include <algorithm>
#include <cstring>

namespace quorvane {

namespace {

constexpr std::string_view SramStartSymbol = "SRAM_START";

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

// Whether the symbol of a ".EQU" line, upper-cased, is `name`. The symbol starts at position 6
// and runs to the first blank or tab (or at most 255 characters, more than any name here).
bool SymbolIs(std::string_view line, std::string_view name) {
    constexpr std::size_t first = 5;
    const std::size_t after = first + name.size();
    if (line.size() < after)
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (UpperAscii(line[first + i]) != name[i])
            return false;
    }
    return line.size() == after || line[after] == ' ' || line[after] == '\t';
}

// A six-character port-pin symbol "PORTxn", upper-cased into `out`, or nothing.
std::string_view PortSymbolOf(std::string_view line, char (&out)[6]) {
    if (line.size() < 11 || !SymbolIs(line.substr(0, 9), "PORT"))
        return {};
    if (line.size() > 11 && line[11] != ' ' && line[11] != '\t')
        return {};
    for (std::size_t i = 0; i < 6; ++i)
        out[i] = UpperAscii(line[5 + i]);
    if (out[4] == ' ' || out[4] == '\t' || out[5] == ' ' || out[5] == '\t')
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
    const std::size_t equals = Pos("=", line);
    return UpperAscii(Copy(line, static_cast<std::ptrdiff_t>(equals) + 1, 255));
}

// Most lines of a header are comments or symbols that matter to nobody: a few byte tests let
// them go before any closer look. A line of five characters or fewer matches no rule.
bool MightMatter(const char* p, std::size_t size) {
    if (size < 6 || p[0] != '.')
        return false;
    const char kind = UpperAscii(p[1]);
    if (kind == 'D')
        return true;
    const char symbol = UpperAscii(p[5]);
    return kind == 'E' && (symbol == 'S' || symbol == 'P');
}

} // namespace

#if defined(QUORVANE_HAVE_AVX2_PATH)
static __attribute__((target("avx2"))) bool
FeedWithAvx2(TLineSplitter& splitter, std::string_view block, THeaderLineScanner& sink) {
    return splitter.Feed<TAvx2Breaks>(block.data(), block.size(), sink);
}
#endif

bool THeaderLineScanner::Feed(std::string_view block) {
#if defined(QUORVANE_HAVE_AVX2_PATH)
    if (__builtin_cpu_supports("avx2"))
        return FeedWithAvx2(splitter_, block, *this);
#endif
    return splitter_.Feed(block.data(), block.size(), *this);
}

void THeaderLineScanner::Line(const char* p, std::size_t size) {
    if (size <= HeadSize) {
        if (MightMatter(p, size))
            Examine({p, size});
        return;
    }
    if (p[0] != '.')
        return;
    Piece(p, size);
    LineEnd();
}

void THeaderLineScanner::Piece(const char* p, std::size_t size) {
    if (headSize_ == 0 && !ignored_ && !longLine_ && p[0] != '.')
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
    if (Pos("=", line) == 0) {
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
    // Every line here starts with "."; the second letter tells the two kinds apart cheaply.
    const char kind = line.size() > 1 ? UpperAscii(line[1]) : '\0';
    if (kind == 'D' && StartsWithUpper(line, ".DEVICE")) {
        settings_.DeviceName = UpperAscii(Copy(line, 9, 255));
        return;
    }
    if (kind != 'E' || !StartsWithUpper(line, ".EQU") || line.size() < 6)
        return;
    switch (UpperAscii(line[5])) {
    case 'S':
        if (SymbolIs(line, "SPL"))
            settings_.HasSPL = true;
        else if (SymbolIs(line, "SPH"))
            settings_.HasSPH = true;
        else if (SymbolIs(line, SramStartSymbol))
            settings_.SramStart = longLine_ && tailHasEquals_ ? value_ : SramValueOf(line);
        break;
    case 'P': {
        char buffer[6];
        if (const std::string_view symbol = PortSymbolOf(line, buffer); !symbol.empty())
            NotePortSymbol(symbol);
        break;
    }
    default:
        break;
    }
}

void ScanHeaderText(std::string_view text, TGenerationSettings& settings) {
    THeaderLineScanner scanner(settings);
    scanner.Feed(text);
    scanner.Finish();
}

} // namespace quorvane
