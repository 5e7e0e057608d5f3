// The scanner's line rules, fed as a stream. Each line is examined at its very start, in upper
// case (a to z only):
//   after any blanks, the whole word ".DEVICE" (a blank, a tab or the line's end after it), blanks,
//   and the device name: its letters, digits and "_", as avra takes it (at most 255);
//   ".EQU" + one skipped character + a symbol (at most 255 characters, cut at a blank or tab):
//     "SPL", "SPH", "SRAM_START" (value: what follows the line's first "=", at most 255
//     characters) and six-character "PORTxn" symbols, which go to the port table;
//   ".EQU" + any run of blanks + a symbol that ends at a blank or "=": the registers that decide
//     the core, sleep and SRAM (header/Header.h), DD<x><n>, DDR<x><n>, DDR<x> with its value and
//     PORT<x>_DIR;
//   the vector equates and INT_VECTORS_SIZE (header/VectorEquate.h), which may also start
//     after blanks and whose names keep their case;
//   "#define", blanks, "INTERNAL_SRAM_START", blanks and a value (exact case);
//   ".EQU" + blanks + a name of the init routines (device/InitNames.h, exact case), "=" and a
//     number or a name; after a banner "; ***** BIT..." (any case and spacing) each is a bit.
// Per line it keeps only the first HeadSize bytes and, on a "SRAM_START" line, the value after
// the first "=", so memory does not depend on the input; every rule looks at the head alone, so
// a longer equate line counts by its head and its comment ends there. The vector list is
// bounded too (THeaderVectors).
#pragma once

#include "header/Header.h"
#include "header/LineSplitter.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The blocks in which a file is fed to the scanner.
inline constexpr std::size_t ReadBlockSize = 32 * 1024;

class THeaderLineScanner {
public:
    // ".DEVICE" + 1 skipped + 255 name characters: every rule looks at no more.
    static constexpr std::size_t HeadSize = 7 + 1 + 255;
    static constexpr std::size_t ValueSize = 255;

    // The facts go into `header`, which the scanner only adds to.
    explicit THeaderLineScanner(THeader& header) : header_(header) {}

    // The next block of the text; false once a zero byte has ended it.
    // Defined beside the line rules, so that the splitter's calls into them are inlined.
    bool Feed(std::string_view block);
    // Ends the text: a last line without a line end is examined here.
    void Finish() { splitter_.Finish(*this); }

    // What a read needs to tell a device header from any other file: how many ".DEVICE" lines
    // were met (avra refuses a second), and the line of the zero byte that ended the text, if
    // one did.
    bool SawDeviceLine() const { return deviceLines_ > 0; }
    std::size_t DeviceLines() const { return deviceLines_; }
    std::optional<std::size_t> ZeroByteLine() const {
        return splitter_.Ended() ? std::optional<std::size_t>(splitter_.CurrentLine())
                                 : std::nullopt;
    }

    // The splitter's sink; Line is inlined into the splitter's loop.
    [[gnu::always_inline]] inline void Line(const char* p, std::size_t size);
    void Piece(const char* p, std::size_t size);
    void LineEnd();

private:
    enum class TTail { Skip, SeekEquals, CaptureValue };

    void StartTail();
    void Examine(std::string_view line);
    void ExamineEqu(std::string_view line);
    void ExamineDefine(std::string_view line);
    void NoteDeviceLine(std::string_view line);
    void NoteSymbol(std::string_view line, std::string_view symbol);
    void NoteInitSymbol(std::string_view line, std::string_view symbol);

    THeader& header_;
    TLineSplitter splitter_;
    const char* blockEnd_ = nullptr; // of the block being fed
    char head_[HeadSize];
    std::size_t headSize_ = 0;
    std::size_t deviceLines_ = 0;
    bool ignored_ = false;  // the line cannot match: it starts with none of ".", "#" and a blank
    bool longLine_ = false; // the line runs past the head
    TTail tail_ = TTail::Skip;
    bool tailHasEquals_ = false;
    bool bitDefinitions_ = false; // past the banner of the bit definitions
    std::string value_;           // a long "SRAM_START" line's value, upper-cased
};

// The facts of a whole text held in memory, as a read of a file with these bytes gives them
// (but for the file name).
THeader ScanHeaderText(std::string_view text);

} // namespace quorvane
