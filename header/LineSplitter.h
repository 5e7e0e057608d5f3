// Splits a stream of blocks into lines: a line ends at CR LF, at CR alone or at LF alone (so LF CR
// ends two lines), and a zero byte ends the text. A line may span any number of blocks; the sink
// gets its bytes as pieces, then LineEnd(). Nothing is converted and nothing is kept here but
// whether the last block ended in CR.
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
    template <class Sink> bool Feed(const char* p, std::size_t size, Sink& sink) {
        const char* const end = p + size;
        if (ended_)
            return false;
        if (afterCr_ && p < end) {
            afterCr_ = false;
            if (*p == '\n')
                ++p;
        }
        while (p < end) {
            const char* brk = FindLineBreak(p, end);
            if (brk != p) {
                sink.Piece(p, static_cast<std::size_t>(brk - p));
                open_ = true;
            }
            if (brk == end)
                break;
            if (*brk == '\0') {
                ended_ = true;
                return false;
            }
            sink.LineEnd();
            open_ = false;
            p = brk + 1;
            if (*brk == '\r') {
                if (p == end)
                    afterCr_ = true;
                else if (*p == '\n')
                    ++p;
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

private:
    bool afterCr_ = false;
    bool open_ = false;
    bool ended_ = false;
};

} // namespace quorvane
