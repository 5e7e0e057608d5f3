// Splits a stream of blocks into lines: a line ends at CR LF, at CR alone or at LF alone (so LF CR
// ends two lines), and a zero byte ends the text. A line that lies inside one block reaches the
// sink whole, as Line(); one that spans blocks arrives as pieces, then LineEnd(). Nothing is
// converted and nothing is kept here but where the last block stopped, and how many lines have
// ended, so that the line of a zero byte can be told.
#pragma once

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvane {

// The first CR, LF or zero byte in [p, end), or end.
inline const char* FindLineBreak(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                                         _mm_cmpeq_epi8(v, nul));
        if (const int bits = _mm_movemask_epi8(hit))
            return p + __builtin_ctz(static_cast<unsigned>(bits));
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\r' || *p == '\n' || *p == '\0')
            return p;
    }
    return end;
}

class TLineSplitter {
public:
    // Returns false once a zero byte has ended the text; later blocks are then ignored.
    template <class Sink> bool Feed(const char* data, std::size_t size, Sink& sink) {
        if (ended_)
            return false;
        std::size_t at = 0;
        if (afterCr_ && size != 0) {
            afterCr_ = false;
            if (data[0] == '\n')
                at = 1;
        }
        while (at < size) {
            const auto brk = static_cast<std::size_t>(FindLineBreak(data + at, data + size) - data);
            const std::size_t length = brk - at;
            if (brk == size || data[brk] == '\0') {
                if (length != 0) {
                    sink.Piece(data + at, length);
                    open_ = true;
                }
                if (brk == size)
                    break;
                ended_ = true;
                return false;
            }
            if (open_) {
                if (length != 0)
                    sink.Piece(data + at, length);
                sink.LineEnd();
                open_ = false;
            } else {
                sink.Line(data + at, length);
            }
            ++linesEnded_;
            at = brk + 1;
            if (data[brk] == '\r') {
                if (at == size)
                    afterCr_ = true;
                else if (data[at] == '\n')
                    ++at;
            }
        }
        return true;
    }

    // A last line without a line end still counts.
    template <class Sink> void Finish(Sink& sink) {
        if (open_)
            sink.LineEnd();
        open_ = false;
    }

    // Whether a zero byte has ended the text, and the number of its line, counted from 1.
    bool Ended() const { return ended_; }
    std::size_t CurrentLine() const { return linesEnded_ + 1; }

private:
    std::size_t linesEnded_ = 0;
    bool afterCr_ = false;
    bool open_ = false;
    bool ended_ = false;
};

} // namespace quorvane
