#include "header/LineScanner.h"

#include "device/InitNames.h"
#include "device/PortTable.h"
#include "device/Text.h"
#include "header/VectorEquate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Four upper-case characters to compare with, and which of them are letters.
struct TUpper4 {
    char Text[4];
    char Folding[4]; // a letter's byte is compared without its lower-case bit

    constexpr explicit TUpper4(const char (&word)[5]) : Text{}, Folding{} {
        for (std::size_t i = 0; i < 4; ++i) {
            Text[i] = word[i];
            Folding[i] = word[i] >= 'A' && word[i] <= 'Z' ? char(0xDF) : char(0xFF);
        }
    }
};

constexpr TUpper4 EquWord(".EQU");
constexpr TUpper4 PortWord("PORT");

// Whether the four bytes at p, upper-cased (a to z only), are `word`: one masked compare. Nearly
// every line of a header starts with ".equ", and this test runs on each of them.
bool Upper4Is(const char* p, const TUpper4& word) {
    std::uint32_t got, folding, want;
    std::memcpy(&got, p, 4);
    std::memcpy(&folding, word.Folding, 4);
    std::memcpy(&want, word.Text, 4);
    return (got & folding) == want;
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
    if (line.size() < 11 || !Upper4Is(line.data() + 5, PortWord) || !EndsSymbol(line, 11))
        return {};
    for (std::size_t i = 0; i < 6; ++i)
        out[i] = UpperAscii(line[5 + i]);
    if (IsBlank(out[4]) || IsBlank(out[5]))
        return {};
    return {out, 6};
}

bool IsNameByte(char c);

// Whether a comment line is the banner of a header's bit definitions, after which a name is a
// bit ("UDR0 = 0", bit 0 of UDR): ";", blanks, stars, blanks and "BIT" in any letter case, as
// in "; ***** BIT DEFINITIONS" and the older ";***** Bit Definitions".
bool IsBitBanner(std::string_view line) {
    const std::size_t stars = line.find_first_not_of(" \t", 1);
    if (stars == std::string_view::npos || !line.substr(stars).starts_with("*****"))
        return false;
    const std::size_t word = line.find_first_not_of("* \t", stars);
    return word != std::string_view::npos && StartsWithUpper(line.substr(word), "BIT");
}

// What an equate's name stands for: a number, another name, or an expression (neither).
struct TEquatedValue {
    std::optional<std::uint32_t> Number;
    std::string_view Name;
};

// The value after an equate's name: blanks, "=", blanks and a number or a name that the line's
// end, blanks or a comment end; an expression gives neither. Nothing without "=".
std::optional<TEquatedValue> EquatedValueOf(std::string_view afterName) {
    const std::size_t equals = afterName.find_first_not_of(" \t");
    if (equals == std::string_view::npos || afterName[equals] != '=')
        return std::nullopt;
    std::string_view value = afterName.substr(equals + 1);
    value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
    value = value.substr(0, value.find_first_of(" \t;/"));
    TEquatedValue equated;
    if (value.empty())
        return equated;
    if (IsNameByte(value[0]) && !(value[0] >= '0' && value[0] <= '9'))
        equated.Name = std::all_of(value.begin(), value.end(), IsNameByte) ? value : "";
    else
        equated.Number = WholeValueOf(value);
    return equated;
}

// Whether the line, after its blanks, is a ".DEVICE" line: the directive as a whole word, in
// any letter case, as avra reads it (".devices" and ".device_x" are none).
bool IsDeviceLine(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return false;
    line.remove_prefix(start);
    return StartsWithUpper(line, ".DEVICE") && (line.size() == 7 || IsBlank(line[7]));
}

// The device name of a ".DEVICE" line: after the directive and blanks, its letters, digits and
// "_", at most 255 of them, upper-cased; whatever else follows ends it.
std::string DeviceNameOf(std::string_view line) {
    line.remove_prefix(line.find_first_not_of(" \t") + 7);
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    line.remove_prefix(start);
    std::size_t end = 0;
    while (end < line.size() && end < 255 && IsNameByte(line[end]))
        ++end;
    return UpperAscii(line.substr(0, end));
}

bool IsSramStartLine(std::string_view line) {
    return line.size() >= 4 && Upper4Is(line.data(), EquWord) && SymbolIs(line, SramStartSymbol);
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

// The bytes that end a symbol in any spacing, looked up once per byte.
constexpr std::array<bool, 256> EndsLooseSymbol = [] {
    std::array<bool, 256> table{};
    table[' '] = table['\t'] = table['='] = true;
    return table;
}();

// The symbol of a ".EQU" line in any spacing: after the blanks that follow ".EQU", up to a
// blank or "=". Empty when no blank follows ".EQU".
std::string_view LooseSymbolOf(std::string_view line) {
    const char* const end = line.data() + line.size();
    const char* p = line.data() + 4;
    if (p >= end || !IsBlank(*p))
        return {};
    while (p != end && IsBlank(*p))
        ++p;
    const char* const start = p;
    while (p != end && !EndsLooseSymbol[static_cast<unsigned char>(*p)])
        ++p;
    return {start, static_cast<std::size_t>(p - start)};
}

// Whether `text` ends in `tail`, a literal: a compare of a known size.
template <std::size_t N> bool EndsWith(std::string_view text, const char (&tail)[N]) {
    constexpr std::size_t size = N - 1;
    return text.size() >= size && std::memcmp(text.data() + text.size() - size, tail, size) == 0;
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

// Whether `symbol`, upper-cased, is `name` (upper case already).
template <std::size_t N> bool IsUpper(std::string_view symbol, const char (&name)[N]) {
    if (symbol.size() != N - 1)
        return false;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        if (UpperAscii(symbol[i]) != name[i])
            return false;
    }
    return true;
}

// Whether the text after an equate's symbol is blanks, "=", blanks and INTERNAL_SRAM_START, which
// then ends at the line's end, a blank or a comment.
bool EquatesInternalSramStart(std::string_view afterSymbol) {
    constexpr std::string_view name = "INTERNAL_SRAM_START";
    const auto skipBlanks = [&afterSymbol] {
        while (!afterSymbol.empty() && IsBlank(afterSymbol.front()))
            afterSymbol.remove_prefix(1);
    };
    skipBlanks();
    if (afterSymbol.empty() || afterSymbol.front() != '=')
        return false;
    afterSymbol.remove_prefix(1);
    skipBlanks();
    if (!afterSymbol.starts_with(name))
        return false;
    afterSymbol.remove_prefix(name.size());
    return afterSymbol.empty() || IsBlank(afterSymbol.front()) || afterSymbol.front() == ';' ||
           afterSymbol.front() == '/';
}

// The shortest event system pin generator: "EVSYS" and "_PORT<x>_PIN<n>_gc".
constexpr std::size_t EventPinNameSize = 19;

// Whether a symbol in any spacing may be one that NoteSymbol takes: a vector equate by its end,
// a name asked about by its length (4, 5, 7, 9, 10 or 13), or an event system pin generator by
// its length and last letter.
bool MightNameAny(std::string_view symbol) {
    constexpr std::uint32_t lengths = 1u << 4 | 1u << 5 | 1u << 7 | 1u << 9 | 1u << 10 | 1u << 13;
    return (symbol.size() < 32 && (lengths >> symbol.size() & 1u) != 0) ||
           (symbol.size() >= EventPinNameSize && UpperAscii(symbol.back()) == 'C') ||
           IsVectorName(symbol);
}

bool IsNameByte(char c) {
    const char upper = UpperAscii(c);
    return (upper >= 'A' && upper <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The pin of an event system pin generator, "EVSYS_..._PORT<x>_PIN<n>_gc" in any letter case
// and of letters, digits and "_" alone (as every name that a rule takes, for MightMatchEqu), as
// the port letter and the pin; nothing for any other symbol.
std::optional<std::pair<char, std::size_t>> EventPinOf(std::string_view symbol) {
    constexpr std::string_view head = "EVSYS";
    if (symbol.size() < EventPinNameSize || !std::all_of(symbol.begin(), symbol.end(), IsNameByte))
        return std::nullopt;
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (UpperAscii(symbol[i]) != head[i])
            return std::nullopt;
    }
    // "EVSYS" alone, or "EVSYS_" and a channel's name, before the pin's own "_PORT".
    const std::string_view tail = symbol.substr(symbol.size() - 14);
    if (symbol.size() > EventPinNameSize && symbol[head.size()] != '_')
        return std::nullopt;
    const auto at = [tail](std::size_t i) { return UpperAscii(tail[i]); };
    if (tail[0] != '_' || !Upper4Is(tail.data() + 1, PortWord) || !IsPortLetter(at(5)) ||
        tail[6] != '_' || at(7) != 'P' || at(8) != 'I' || at(9) != 'N' || !IsPinDigit(at(10)) ||
        tail[11] != '_' || at(12) != 'G' || at(13) != 'C')
        return std::nullopt;
    return std::pair{at(5), static_cast<std::size_t>(at(10) - '0')};
}

// Whether a ".EQU" line in the usual form (one blank, then the symbol) can match any rule, told
// in a few steps from its symbol's first letter, length and last letters: nearly every line of a
// header is such a line, and few of them matter. The symbol's length is where the first byte
// below "0", or "=", stands among the 16 bytes after the blank (a line's end, CR, LF or a zero
// byte, is one of them). The names that the rules take hold only letters, digits and "_", so
// where such a byte ends the symbol early, the whole symbol is no name that a rule takes either;
// whatever this cannot tell goes to the rules. `readable` is the end of the block, up to which
// bytes may be read.
// The bytes that end a symbol for MightMatchEqu: those below "0" (as signed bytes: the high
// ones too), and "=".
constexpr std::array<bool, 256> EndsShortSymbol = [] {
    std::array<bool, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = c < '0' || c >= 0x80 || c == '=';
    return table;
}();

// The length of the symbol at p, to the first byte that EndsShortSymbol takes, up to 16: 16
// bytes at a once where the block holds them (this runs on nearly every line), else one by one.
// The line's end is such a byte, so the count stops within the line.
[[gnu::always_inline]] inline std::size_t ShortSymbolLength(const char* p, const char* readable) {
#if defined(__SSE2__)
    if (readable - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i ends = _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8('0')),
                                          _mm_cmpeq_epi8(v, _mm_set1_epi8('=')));
        return static_cast<std::size_t>(
            __builtin_ctz(static_cast<unsigned>(_mm_movemask_epi8(ends)) | (1u << 16)));
    }
#endif
    std::size_t length = 0;
    while (length < 16 && !EndsShortSymbol[static_cast<unsigned char>(p[length])])
        ++length;
    return length;
}

[[gnu::always_inline]] inline bool MightMatchEqu(const char* p, const char* readable) {
    constexpr std::size_t first = 5;
    if (!IsBlank(p[4]) || IsBlank(p[first]))
        return true;
    const std::size_t length = ShortSymbolLength(p + first, readable);
    if (length == 0 || length == 16)
        return true; // no name, or one that runs past the 16 bytes, such as INT_VECTORS_SIZE
    const std::string_view symbol(p + first, length);
    if (EndsWith(symbol, "addr") || EndsWith(symbol, "_vect") || IsInitName(symbol))
        return true;
    // "PORTxn" may hold any byte but a blank as its letter and pin, so its rule decides. "SPL",
    // "SPH" and "SRAM_START" cut only at blanks, and so end where the symbol here ends.
    const char letter = static_cast<char>(p[first] | 0x20);
    switch (letter) {
    case 'p':
        // "PORT" is four letters, so a shorter symbol is no "PORTxn" either; "PIN<x>" and
        // "P<x>CR" are four.
        return length == 4 || (length > 4 && Upper4Is(p + first, PortWord));
    case 's':
        return length == 2 || length == 3 || length == 4 || length == 10 || length == 13;
    case 'd':
        return length == 4 || length == 5;
    case 'm':
        return length == 4 || length == 5;
    case 'c':
        return length == 7;
    default:
        return false;
    }
}

// Whether a line may start a rule: ".", blanks for a vector equate, "#" for the SRAM's
// "#define", or ";" for the banner that opens the bit definitions.
bool StartsARule(char first) {
    return first == '.' || first == '#' || first == ';' || IsBlank(first);
}

// Whether a line needs a closer look: only "." and, for a vector equate, blanks start a rule,
// and "#" the SRAM's "#define"; a line of five characters or fewer matches none.
[[gnu::always_inline]] inline bool WorthALook(const char* p, std::size_t size,
                                              const char* readable) {
    if (size < 6)
        return false;
    if (p[0] != '.')
        return IsBlank(p[0]) || p[0] == '#' || p[0] == ';';
    // A letter in either case, with its lower-case bit set: 'e' stands for "E" and "e".
    if ((p[1] | 0x20) == 'e' && Upper4Is(p, EquWord))
        return MightMatchEqu(p, readable);
    return true;
}

} // namespace

[[gnu::always_inline]] inline void THeaderLineScanner::Line(const char* p, std::size_t size) {
    if (size > HeadSize) {
        if (StartsARule(p[0])) {
            Piece(p, size);
            LineEnd();
        }
        return;
    }
    if (WorthALook(p, size, blockEnd_))
        Examine({p, size});
}

bool THeaderLineScanner::Feed(std::string_view block) {
    blockEnd_ = block.data() + block.size();
    return splitter_.Feed(block.data(), block.size(), *this);
}

void THeaderLineScanner::Piece(const char* p, std::size_t size) {
    if (headSize_ == 0 && !ignored_ && !longLine_ && !StartsARule(p[0]))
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
    if (line[0] == ';') {
        bitDefinitions_ = bitDefinitions_ || IsBitBanner(line);
        return;
    }
    if (line[0] != '.') {
        if (IsBlank(line[0]) && IsDeviceLine(line))
            NoteDeviceLine(line);
        else if (IsBlank(line[0]))
            NoteEquateLine(line, header_.Vectors);
        else if (line[0] == '#')
            ExamineDefine(line);
        return;
    }
    // The second letter tells the two kinds apart cheaply.
    const char kind = line.size() > 1 ? UpperAscii(line[1]) : '\0';
    if (kind == 'D' && IsDeviceLine(line)) {
        NoteDeviceLine(line);
    } else if (kind == 'E' && line.size() >= 6 && Upper4Is(line.data(), EquWord))
        ExamineEqu(line);
}

// The first ".DEVICE" line names the device; a second one makes the text no device header.
void THeaderLineScanner::NoteDeviceLine(std::string_view line) {
    if (deviceLines_++ == 0)
        header_.DeviceName = DeviceNameOf(line);
}

// "#define", blanks, "INTERNAL_SRAM_START", blanks and a VALUE, whatever follows: the number that
// a pack header's SRAM_START names.
void THeaderLineScanner::ExamineDefine(std::string_view line) {
    constexpr std::string_view directive = "#define";
    constexpr std::string_view name = "INTERNAL_SRAM_START";
    std::size_t at = directive.size();
    const auto skipBlanks = [&] {
        const std::size_t from = at;
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        return at > from;
    };
    if (!line.starts_with(directive) || !skipBlanks() || line.substr(at, name.size()) != name)
        return;
    at += name.size();
    if (skipBlanks())
        header_.InternalSramStart = ValueAtStart(line.substr(at));
}

void THeaderLineScanner::ExamineEqu(std::string_view line) {
    switch (UpperAscii(line[5])) {
    case 'S':
        if (line.size() >= 7 && UpperAscii(line[6]) == 'P' && EndsSymbol(line, 7)) {
            header_.HasSP = true;
        } else if (line.size() >= 8 && UpperAscii(line[6]) == 'P' && EndsSymbol(line, 8)) {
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
    const std::string_view symbol = LooseSymbolOf(line);
    if (MightNameAny(symbol))
        NoteSymbol(line, symbol);
    if (IsInitName(symbol))
        NoteInitSymbol(line.substr(static_cast<std::size_t>(symbol.data() - line.data())), symbol);
}

// A name of the init routines with its value: a number, or a name noted before, whose value it
// takes ("WDTCSR = WDTCR"). A register keeps only a number; a bit is kept without one, for the
// assembler to compute ("(0xD8<<0)").
void THeaderLineScanner::NoteInitSymbol(std::string_view line, std::string_view symbol) {
    const std::optional<TEquatedValue> value = EquatedValueOf(line.substr(symbol.size()));
    if (!value)
        return;
    const bool bit = bitDefinitions_ || EndsWith(symbol, "_bm") || EndsWith(symbol, "_bp") ||
                     EndsWith(symbol, "_gc");
    TDeviceSymbol noted{bit ? TSymbolKind::Bit : TSymbolKind::Register, value->Number};
    if (!value->Name.empty()) {
        const auto named = header_.InitSymbols.find(value->Name);
        if (named == header_.InitSymbols.end())
            return;
        noted = named->second;
    } else if (!noted.Value && !bit) {
        return;
    }
    header_.InitSymbols.emplace(std::string(symbol), noted);
}

// The rules of a symbol in any spacing: the vector equates by their own rule, and the names
// that the frame asks about, compared in upper case where they stand.
void THeaderLineScanner::NoteSymbol(std::string_view line, std::string_view symbol) {
    if (IsVectorName(symbol)) {
        NoteEquateLine(line, header_.Vectors);
        return;
    }
    const auto port = [this](char letter) -> TPortEquates& {
        return header_.PortNames[static_cast<std::size_t>(letter - 'A')];
    };
    if (const auto eventPin = EventPinOf(symbol)) {
        port(eventPin->first).EventPins.set(eventPin->second);
        return;
    }
    TRegisterNames& registers = header_.Registers;
    const auto at = [symbol](std::size_t i) { return UpperAscii(symbol[i]); };
    switch (symbol.size()) {
    case 4:
        if (at(0) == 'D' && at(1) == 'D' && at(2) == 'R' && IsPortLetter(at(3))) {
            TPortEquates& names = port(at(3));
            names.HasDdrRegister = true;
            names.DdrAddress = EquateValueOf(
                line.substr(static_cast<std::size_t>(symbol.data() - line.data()) + 4));
        } else if (at(0) == 'D' && at(1) == 'D' && IsPortLetter(at(2)) && IsPinDigit(at(3))) {
            port(at(2)).DdNames.set(static_cast<std::size_t>(at(3) - '0'));
        } else if (IsUpper(symbol, "SMCR")) {
            registers.SMCR = true;
        } else if (IsUpper(symbol, "MCUR")) {
            registers.MCUR = true;
        } else if (at(0) == 'P' && IsPortLetter(at(1)) && at(2) == 'C' && at(3) == 'R') {
            TPortEquates& names = port(at(1));
            names.HasControlRegister = true;
            names.ControlAddress = EquateValueOf(
                line.substr(static_cast<std::size_t>(symbol.data() - line.data()) + 4));
        } else if (at(0) == 'P' && at(1) == 'I' && at(2) == 'N' && IsPortLetter(at(3))) {
            port(at(3)).HasPinRegister = true;
        }
        break;
    case 5:
        if (at(0) == 'D' && at(1) == 'D' && at(2) == 'R' && IsPortLetter(at(3)) &&
            IsPinDigit(at(4)))
            port(at(3)).DdrNames.set(static_cast<std::size_t>(at(4) - '0'));
        else if (IsUpper(symbol, "MCUCR"))
            registers.MCUCR = true;
        else if (IsUpper(symbol, "MCUCS"))
            registers.MCUCS = true;
        break;
    case 7:
        registers.CPU_SPL = registers.CPU_SPL || IsUpper(symbol, "CPU_SPL");
        registers.CPU_SPH = registers.CPU_SPH || IsUpper(symbol, "CPU_SPH");
        break;
    case 9:
        if (Upper4Is(symbol.data(), PortWord) && IsPortLetter(at(4)) &&
            IsUpper(symbol.substr(5), "_DIR"))
            port(at(4)).HasDirRegister = true;
        break;
    case 10:
        registers.SLEEP_CTRL = registers.SLEEP_CTRL || IsUpper(symbol, "SLEEP_CTRL");
        if (IsUpper(symbol, "SRAM_START")) {
            registers.SRAM_START = true;
            header_.SramStartNamesInternal = EquatesInternalSramStart(
                line.substr(static_cast<std::size_t>(symbol.data() - line.data()) + 10));
        }
        break;
    case 13:
        registers.SLPCTRL_CTRLA = registers.SLPCTRL_CTRLA || IsUpper(symbol, "SLPCTRL_CTRLA");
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
