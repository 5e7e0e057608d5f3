// Arbitrary bytes as the content of a header file. Each input is read four ways, each from an
// empty record, as every read starts (a file or a stream that is no device header, one with a
// zero byte or without a device name, must be refused, with the reason that the reference
// gives):
//   - as a file through ReadHeaderFile, the way the window and the command-line tool read it;
//   - as a stream through ReadHeaderStream, the way the command-line tool reads standard input;
//   - through ScanHeaderText, the whole text as one block;
//   - through the streaming line scanner in blocks cut at places drawn from the input, since a
//     line, a CR LF pair or a "SRAM_START" value may straddle any block boundary;
// and each record must equal, as a whole, the one that the plain reference rules give on the
// whole text (with the file name of the way). A frame built from the whole text's record, with
// settings drawn from the input (the vector source, interrupts, output pins, the device's type
// and the syntax), must be made of whole lines, and so must its notes: no CR, LF or zero byte
// may get inside one. The line splitter alone must cut the text into the reference's lines. Any
// difference aborts.
#include "ReferenceScan.h"

#include "device/DeviceTypes.h"
#include "fileio/FileError.h"
#include "generate/Frame.h"
#include "generate/FrameNotes.h"
#include "header/HeaderDevice.h"
#include "header/HeaderScanner.h"
#include "header/LineScanner.h"
#include "header/LineSplitter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace quorvane;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "header fuzzer: %s\n", what);
    std::abort();
}

// One memory file for the whole run, rewritten for each input and opened by its /proc path.
int MemoryFile() {
    static const int fd = [] {
        const int made = memfd_create("header", MFD_CLOEXEC);
        if (made < 0)
            Fail("memfd_create failed");
        return made;
    }();
    return fd;
}

std::string MemoryFilePath() {
    return "/proc/self/fd/" + std::to_string(MemoryFile());
}

void WriteMemoryFile(std::string_view text) {
    const int fd = MemoryFile();
    if (ftruncate(fd, 0) != 0)
        Fail("ftruncate failed");
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t put =
            pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (put <= 0)
            Fail("pwrite failed");
        done += static_cast<std::size_t>(put);
    }
}

// The reason that a read gives for refusing the text, as the reference sees it; empty where the
// text is a device header.
std::string RefusalOf(std::string_view text, const THeader& reference, std::size_t deviceLines) {
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        // The zero byte stands on the line after the last one ended before it.
        const std::string_view before = text.substr(0, zero);
        std::size_t line = fuzz::SplitLines(before).size() + 1;
        if (!before.empty() && before.back() != '\n' && before.back() != '\r')
            --line;
        return "a NUL byte on line " + std::to_string(line);
    }
    if (deviceLines == 0)
        return "no .DEVICE line";
    if (deviceLines > 1)
        return "two .DEVICE lines";
    if (reference.DeviceName.empty())
        return "its .DEVICE line names no device";
    return {};
}

// A read through `read`, which must give a record exactly where `refusal` is empty, and else
// raise FileError with the message of that refusal for `name`.
template <class TRead>
std::optional<THeader> ReadChecked(TRead read, const std::string& name, const std::string& refusal,
                                   const char* way) {
    try {
        THeader header = read();
        if (!refusal.empty()) {
            std::fprintf(stderr, "%s: read, though %s\n", way, refusal.c_str());
            Fail("a text that is no device header was read");
        }
        return header;
    } catch (const FileError& error) {
        const std::string want = name + ": not a device header (" + refusal + ")";
        if (refusal.empty() || error.what() != want) {
            std::fprintf(stderr, "%s: %s\n  wanted: %s\n", way, error.what(),
                         refusal.empty() ? "a record" : want.c_str());
            Fail("a read raised FileError other than the refusal");
        }
        return std::nullopt;
    }
}

std::optional<THeader> ReadAsFile(const std::string& refusal) {
    return ReadChecked([] { return ReadHeaderFile(MemoryFilePath()); }, MemoryFilePath(), refusal,
                       "file");
}

std::optional<THeader> ReadAsStream(const std::string& refusal) {
    std::FILE* stream = std::fopen(MemoryFilePath().c_str(), "rb");
    if (stream == nullptr)
        Fail("cannot open the memory file as a stream");
    std::optional<THeader> header =
        ReadChecked([&] { return ReadHeaderStream(stream, "standard input", "stream.inc"); },
                    "standard input", refusal, "stream");
    std::fclose(stream);
    return header;
}

// A number drawn from the input, the same for the same bytes: the seed of the block lengths and
// the choice of frame.
std::uint64_t DrawOf(std::string_view text) {
    std::uint64_t state = 0x9e3779b97f4a7c15u ^ text.size();
    for (const char c : text)
        state = (state ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    return state;
}

// Block lengths from a small generator seeded by `draw`, mostly short so that boundaries fall
// inside lines, CR LF pairs and the 263-byte line head. `feed` takes a block and returns false
// once the text has ended.
template <class TFeed> void InBlocks(std::string_view text, std::uint64_t draw, TFeed feed) {
    std::uint64_t state = draw;
    while (!text.empty()) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const std::size_t limit = (state & 3) == 0 ? 600 : 9;
        const std::size_t size = std::min<std::size_t>(text.size(), 1 + (state >> 8) % limit);
        if (!feed(text.substr(0, size)))
            break;
        text.remove_prefix(size);
    }
}

THeader FeedInBlocks(std::string_view text, std::uint64_t draw) {
    THeader header;
    THeaderLineScanner scanner(header);
    InBlocks(text, draw, [&](std::string_view block) { return scanner.Feed(block); });
    scanner.Finish();
    return header;
}

// The splitter's sink that keeps every line.
struct TLineList {
    std::vector<std::string> Lines;
    std::string Open;
    void Line(const char* p, std::size_t size) { Lines.emplace_back(p, size); }
    void Piece(const char* p, std::size_t size) { Open.append(p, size); }
    void LineEnd() {
        Lines.push_back(Open);
        Open.clear();
    }
};

void CheckSplitter(std::string_view text, std::uint64_t draw,
                   const std::vector<std::string>& want) {
    TLineSplitter splitter;
    TLineList list;
    InBlocks(text, draw, [&](std::string_view block) {
        return splitter.Feed(block.data(), block.size(), list);
    });
    splitter.Finish(list);
    if (list.Lines != want) {
        std::fprintf(stderr, "the splitter gives %zu lines, the reference %zu\n", list.Lines.size(),
                     want.size());
        Fail("the line splitter differs from the reference lines");
    }
}

std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

// The record in a few lines, for the report of a difference.
std::string Describe(const THeader& h) {
    std::string out = "  file \"" + Printable(h.FileName) + "\", device \"" +
                      Printable(h.DeviceName) + "\", sram " +
                      (h.SramStart ? "\"" + Printable(*h.SramStart) + "\"" : "none") +
                      ", INTERNAL_SRAM_START " +
                      (h.InternalSramStart ? std::to_string(*h.InternalSramStart) : "none") +
                      " (named " + std::to_string(h.SramStartNamesInternal) + "), SPL " +
                      std::to_string(h.HasSPL) + ", SPH " + std::to_string(h.HasSPH) + "\n  ports:";
    for (const TPortInfo& port : h.Ports) {
        out += " " + Printable({&port.Letter, 1}) + ":";
        for (std::size_t pin = 0; pin < 8; ++pin)
            out += port.Pins[pin] ? std::to_string(pin) : "";
    }
    const THeaderVectors& v = h.Vectors;
    out += "\n  vectors: " + std::to_string(v.Count) + " (" + std::to_string(v.Equates.size()) +
           " kept), even " + std::to_string(v.AllEven) + ", largest " + std::to_string(v.Largest) +
           ", INT_VECTORS_SIZE " + (v.IntVectorsSize ? std::to_string(*v.IntVectorsSize) : "none") +
           "\n";
    for (const TVectorEquate& e : v.Equates)
        out += "    " + Printable(e.Name) + " = " + std::to_string(e.Value) + " ; \"" +
               Printable(e.Comment) + "\"\n";
    const TRegisterNames& r = h.Registers;
    out += "  registers: SMCR " + std::to_string(r.SMCR) + ", MCUCR " + std::to_string(r.MCUCR) +
           ", MCUCS " + std::to_string(r.MCUCS) + ", CPU_SPL " + std::to_string(r.CPU_SPL) +
           ", CPU_SPH " + std::to_string(r.CPU_SPH) + ", SLPCTRL_CTRLA " +
           std::to_string(r.SLPCTRL_CTRLA) + ", SLEEP_CTRL " + std::to_string(r.SLEEP_CTRL) +
           ", SRAM_START " + std::to_string(r.SRAM_START) + "\n  port names:";
    for (std::size_t i = 0; i < h.PortNames.size(); ++i) {
        const TPortEquates& n = h.PortNames[i];
        if (n == TPortEquates{})
            continue;
        out += " " + std::string(1, static_cast<char>('A' + i)) + "[dd " + n.DdNames.to_string() +
               " ddr " + n.DdrNames.to_string() + " DDR " + (n.HasDdrRegister ? "yes" : "no") +
               " value " + (n.DdrAddress ? std::to_string(*n.DdrAddress) : "none") + " DIR " +
               (n.HasDirRegister ? "yes" : "no") + " event " + n.EventPins.to_string() + "]";
    }
    return out + "\n";
}

void Compare(const THeader& want, const THeader& got, const char* way) {
    if (got == want)
        return;
    std::fprintf(stderr, "%s: the reference rules give\n%sthe scan gives\n%s", way,
                 Describe(want).c_str(), Describe(got).c_str());
    Fail("the scan differs from the reference rules");
}

// Whether a line holds a line break or a zero byte. The C library's search: it is not
// instrumented.
bool HoldsBreak(const std::string& line) {
    return std::memchr(line.data(), '\r', line.size()) != nullptr ||
           std::memchr(line.data(), '\n', line.size()) != nullptr ||
           std::memchr(line.data(), '\0', line.size()) != nullptr;
}

// The settings of one frame, drawn from `draw`: each vector source, with and without interrupts,
// output pins on every port and the device's type, in both syntaxes. One frame an input, and a
// different one for most mutations of it, costs a ninth of building every frame each time, and
// the run as a whole still builds them all.
struct TFrameDraw {
    TFrameOptions Options;
    bool WithType = true;
};

TFrameDraw DrawFrame(std::uint64_t draw) {
    TFrameDraw frame;
    constexpr TVectorSource sources[] = {TVectorSource::Default, TVectorSource::Table,
                                         TVectorSource::Header};
    frame.Options.Vectors = sources[draw % 3];
    draw /= 3;
    frame.Options.UsesInterrupts = (draw & 1) != 0;
    if ((draw & 2) != 0)
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            frame.Options.OutputPins.Of(letter).fill(true);
    frame.WithType = (draw & 4) != 0;
    frame.Options.Syntax = (draw & 8) != 0 ? TSyntax::Gnu : TSyntax::Avrasm;
    return frame;
}

// The frame and its notes are whole lines: no CR, LF or zero byte inside one, and the file form
// is each line followed by the syntax's line end.
void CheckFrame(const THeader& header, std::uint64_t draw) {
    const TFrameDraw drawn = DrawFrame(draw);
    TDevice device = DeviceOf(header);
    if (!drawn.WithType)
        device.Type.reset();
    const TFrame frame = MakeFrame(device, drawn.Options);
    std::size_t size = 0;
    for (const std::string& line : frame.Lines) {
        if (HoldsBreak(line))
            Fail("a frame line holds a line break or a zero byte");
        // A vector's caption stays comment: nothing in it ends the comment or continues the
        // line.
        if (line.rfind("\treti ; Int vector ", 0) == 0 &&
            ((!line.empty() && line.back() == '\\') || line.find("/*") != std::string::npos ||
             line.find("*/") != std::string::npos))
            Fail("a vector line's caption could end its comment or continue its line");
        size += line.size() + frame.LineEnd.size();
    }
    for (const std::string& note : FrameNotes(device, drawn.Options))
        if (HoldsBreak(note))
            Fail("a note holds a line break or a zero byte");
    if (frame.FileText().size() != size)
        Fail("the file form is not each line followed by its line end");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::uint64_t draw = DrawOf(text);

    std::size_t deviceLines = 0;
    THeader want = fuzz::ReferenceScan(text, &deviceLines);
    const THeader whole = ScanHeaderText(text);
    // The reference rules leave out the init routines' names: the whole text's are the ones
    // that the blocks, the file and the stream must give.
    want.InitSymbols = whole.InitSymbols;
    Compare(want, whole, "whole text");
    Compare(want, FeedInBlocks(text, draw), "blocks");

    // A file and a stream give the record, or are refused for the same reason.
    WriteMemoryFile(text);
    const std::string refusal = RefusalOf(text, want, deviceLines);
    if (const std::optional<THeader> file = ReadAsFile(refusal)) {
        want.FileName = std::to_string(MemoryFile());
        Compare(want, *file, "file");
    }
    if (const std::optional<THeader> stream = ReadAsStream(refusal)) {
        want.FileName = "stream.inc";
        Compare(want, *stream, "stream");
    }

    CheckFrame(whole, draw);
    CheckSplitter(text, draw, fuzz::SplitLines(text));
    return 0;
}
