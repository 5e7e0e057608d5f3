#include "header/LineScanner.h"

#include "device/PortsU.h"
#include "device/Text.h"
#include "header/VectorEquate.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quorvane {

namespace {

constexpr std::string_view SramStartSymbol = "SRAM_START";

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

// Whether the four bytes at p, upper-cased (a to z only), are `word`: one masked compare.
bool Upper4Is(const char* p, const TUpper4& word) {
    std::uint32_t got, folding, want;
    std::memcpy(&got, p, 4);
    std::memcpy(&folding, word.Folding, 4);
    std::memcpy(&want, word.Text, 4);
    return (got & folding) == want;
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

bool StartsWithEqu(std::string_view line) {
    return line.size() >= 4 && Upper4Is(line.data(), EquWord);
}

bool EndsSymbol(std::string_view line, std::size_t after) {
    return line.size() == after || line[after] == ' ' || line[after] == '\t';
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
    return EndsSymbol(line, after);
}

// A six-character port-pin symbol "PORTxn", upper-cased into `out`, or nothing.
std::string_view PortSymbolOf(std::string_view line, char (&out)[6]) {
    if (line.size() < 11 || !Upper4Is(line.data() + 5, PortWord) || !EndsSymbol(line, 11))
        return {};
    for (std::size_t i = 0; i < 6; ++i)
        out[i] = UpperAscii(line[5 + i]);
    if (out[4] == ' ' || out[4] == '\t' || out[5] == ' ' || out[5] == '\t')
        return {};
    return {out, 6};
}

bool IsSramStartLine(std::string_view line) {
    return StartsWithEqu(line) && SymbolIs(line, SramStartSymbol);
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

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Whether a ".EQU" line might be a vector equate or INT_VECTORS_SIZE: its name, in the usual
// form after one blank, ends in "addr" or "_vect" or is INT_VECTORS_SIZE, and a blank or "="
// follows it. A line in another form goes to the full rule, and so may a few others.
bool MightNameVectorsPlain(const char* p, std::size_t size) {
    if (size < 6 || !IsBlank(p[4]))
        return false;
    std::size_t end = 5;
    while (end < size && !IsBlank(p[end]) && p[end] != '=')
        ++end;
    if (end == 5)
        return true;
    if (end == size)
        return false;
    const char* after = p + end;
    return (end >= 9 && std::memcmp(after - 4, "addr", 4) == 0) ||
           (end >= 10 && std::memcmp(after - 5, "_vect", 5) == 0) ||
           (end == 21 && std::memcmp(p + 5, "INT_VECTORS_SIZE", 16) == 0);
}

// The same test on most lines in a few steps, since nearly every line of a header is an ".EQU"
// line and few of them are vectors. The name ends at the first byte below "0" or "=" among the
// 16 bytes from the name on (inside the line); since a name holds only letters, digits and "_",
// that is where a vector's name ends, and only other lines may stop earlier. None among them
// means a name of 16 characters or more, such as INT_VECTORS_SIZE.
// `readable` is the end of the block that holds the line: the bytes up to it may be read, and
// the line's own end (CR, LF or a zero byte) lies among them, which ends the name too.
[[gnu::always_inline]] inline bool MightNameVectors(const char* p, std::size_t size,
                                                    const char* readable) {
#if defined(__SSE2__)
    constexpr std::size_t first = 5;
    if (readable - p >= static_cast<std::ptrdiff_t>(first + 16)) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + first));
        const __m128i ends = _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8('0')),
                                          _mm_cmpeq_epi8(v, _mm_set1_epi8('=')));
        const auto length = static_cast<unsigned>(
            __builtin_ctz(static_cast<unsigned>(_mm_movemask_epi8(ends)) | (1u << 16)));
        // More blanks after ".EQU" (length 0), or a name that runs on past the 16 bytes.
        if (length - 1 >= 15)
            return true;
        // The name's last four characters (for a shorter name, some of ".EQU" and the blank).
        std::uint32_t last4, addr, vect;
        std::memcpy(&last4, p + 1 + length, 4);
        std::memcpy(&addr, "addr", 4);
        std::memcpy(&vect, "vect", 4);
        return last4 == addr || (last4 == vect && p[length] == '_');
    }
#endif
    return MightNameVectorsPlain(p, size);
}

// Whether a line can match any rule by its first byte: only "." and, for a vector equate,
// blanks start one.
bool MightStartRule(char first) {
    return first == '.' || IsBlank(first);
}

// What a line needs a closer look for, from a few byte tests. Most lines of a header are
// comments or symbols that matter to nobody, and go here. A line of five characters or fewer
// matches no rule.
enum TLook : unsigned { LookNot = 0, LookRules = 1, LookVectors = 2 };

[[gnu::always_inline]] inline unsigned LookAt(const char* p, std::size_t size,
                                              const char* readable) {
    if (size < 6)
        return LookNot;
    if (p[0] != '.')
        return IsBlank(p[0]) ? LookVectors : LookNot;
    // A letter in either case, with its lower-case bit set: 'd' stands for "D" and "d".
    const char kind = static_cast<char>(p[1] | 0x20);
    if (kind == 'd')
        return LookRules;
    if (kind != 'e')
        return LookNot;
    const char symbol = static_cast<char>(p[5] | 0x20);
    return ((symbol == 's' || symbol == 'p') ? LookRules : LookNot) |
           (MightNameVectors(p, size, readable) ? LookVectors : LookNot);
}

} // namespace

[[gnu::always_inline]] inline void THeaderLineScanner::Line(const char* p, std::size_t size) {
    if (size > HeadSize) {
        LongLine(p, size);
        return;
    }
    if (const unsigned look = LookAt(p, size, blockEnd_))
        Examine({p, size}, look);
}

void THeaderLineScanner::LongLine(const char* p, std::size_t size) {
    if (!MightStartRule(p[0]))
        return;
    Piece(p, size);
    LineEnd();
}

#if defined(QUORVANE_HAVE_AVX2_PATH)
static __attribute__((target("avx2"))) bool
FeedWithAvx2(TLineSplitter& splitter, std::string_view block, THeaderLineScanner& sink) {
    return splitter.Feed<TAvx2Breaks>(block.data(), block.size(), sink);
}
#endif

bool THeaderLineScanner::Feed(std::string_view block) {
    blockEnd_ = block.data() + block.size();
#if defined(QUORVANE_HAVE_AVX2_PATH)
    if (__builtin_cpu_supports("avx2"))
        return FeedWithAvx2(splitter_, block, *this);
#endif
    return splitter_.Feed(block.data(), block.size(), *this);
}

void THeaderLineScanner::Piece(const char* p, std::size_t size) {
    if (headSize_ == 0 && !ignored_ && !longLine_ && !MightStartRule(p[0]))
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
    if (!ignored_ && headSize_ > 0) {
        const bool vectors = head_[0] != '.' || MightNameVectorsPlain(head_, headSize_);
        Examine({head_, headSize_}, LookRules | (vectors ? LookVectors : LookNot));
    }
    headSize_ = 0;
    ignored_ = false;
    longLine_ = false;
    tail_ = TTail::Skip;
    tailHasEquals_ = false;
    value_.clear();
}

void THeaderLineScanner::Examine(std::string_view line, unsigned look) {
    if ((look & LookVectors) != 0)
        NoteEquateLine(line, settings_.HeaderVectors);
    if ((look & LookRules) == 0 || line[0] != '.')
        return;
    // The second letter tells the two kinds apart cheaply.
    const char kind = line.size() > 1 ? UpperAscii(line[1]) : '\0';
    if (kind == 'D' && StartsWithUpper(line, ".DEVICE")) {
        settings_.DeviceName = UpperAscii(Copy(line, 9, 255));
        return;
    }
    if (kind != 'E' || line.size() < 8 || !StartsWithEqu(line))
        return;
    switch (UpperAscii(line[5])) {
    case 'S':
        if (UpperAscii(line[6]) == 'P' && EndsSymbol(line, 8)) {
            const char last = UpperAscii(line[7]);
            settings_.HasSPL = settings_.HasSPL || last == 'L';
            settings_.HasSPH = settings_.HasSPH || last == 'H';
        } else if (SymbolIs(line, SramStartSymbol)) {
            settings_.SramStart = longLine_ && tailHasEquals_ ? value_ : SramValueOf(line);
        }
        break;
    case 'P': {
        char buffer[6];
        if (const std::string_view symbol = PortSymbolOf(line, buffer); !symbol.empty()) {
            if (ports_ != nullptr)
                NotePortSymbolIn(*ports_, symbol);
            else
                NotePortSymbol(symbol);
        }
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
