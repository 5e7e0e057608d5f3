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
// whole text (with the file name of the way). The frames built from the whole text's record, for
// each vector source, with and without interrupts and output pins, and with and without the
// device's type, must be made of whole lines: no CR, LF or zero byte may get inside one. The
// line splitter alone must cut the text into the reference's lines. Any difference aborts.
#include "ReferenceScan.h"

#include "device/DeviceTypes.h"
#include "fileio/FileError.h"
#include "generate/SourceFrame.h"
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
std::string RefusalOf(std::string_view text, const THeader& reference, bool deviceLine) {
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        // The zero byte stands on the line after the last one ended before it.
        const std::string_view before = text.substr(0, zero);
        std::size_t line = fuzz::SplitLines(before).size() + 1;
        if (!before.empty() && before.back() != '\n' && before.back() != '\r')
            --line;
        return "a NUL byte on line " + std::to_string(line);
    }
    if (!deviceLine)
        return "no .DEVICE line";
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

// Block lengths from a small generator seeded by the input, mostly short so that boundaries
// fall inside lines, CR LF pairs and the 263-byte line head. `feed` takes a block and returns
// false once the text has ended.
template <class TFeed> void InBlocks(std::string_view text, TFeed feed) {
    std::uint64_t state = 0x9e3779b97f4a7c15u ^ text.size();
    for (const char c : text)
        state = (state ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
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

THeader FeedInBlocks(std::string_view text) {
    THeader header;
    THeaderLineScanner scanner(header);
    InBlocks(text, [&](std::string_view block) { return scanner.Feed(block); });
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

void CheckSplitter(std::string_view text, const std::vector<std::string>& want) {
    TLineSplitter splitter;
    TLineList list;
    InBlocks(text, [&](std::string_view block) {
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
                      (h.SramStart ? "\"" + Printable(*h.SramStart) + "\"" : "none") + ", SPL " +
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
        const TPortNames& n = h.PortNames[i];
        if (n == TPortNames{})
            continue;
        out += " " + std::string(1, static_cast<char>('A' + i)) + "[dd " + n.DdNames.to_string() +
               " ddr " + n.DdrNames.to_string() + " DDR " + (n.HasDdrRegister ? "yes" : "no") +
               " value " + (n.DdrAddress ? std::to_string(*n.DdrAddress) : "none") + " DIR " +
               (n.HasDirRegister ? "yes" : "no") + "]";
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

void CheckFrame(const THeader& header, const std::optional<TAvr>& type,
                const TFrameOptions& options) {
    const TLines lines = BuildSourceFrame(header, type, options);
    std::size_t size = 0;
    for (const std::string& line : lines) {
        // The C library's search: it is not instrumented, and this runs on every line of nine
        // frames an input.
        if (std::memchr(line.data(), '\r', line.size()) != nullptr ||
            std::memchr(line.data(), '\n', line.size()) != nullptr ||
            std::memchr(line.data(), '\0', line.size()) != nullptr)
            Fail("a frame line holds a line break or a zero byte");
        size += line.size() + 2;
    }
    if (LinesToCrLfText(lines).size() != size)
        Fail("the file form is not each line followed by CR LF");
}

void CheckFrames(const THeader& header) {
    const std::optional<TAvr> type = FindAvrType(header.DeviceName);
    TOutputPins allPins;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        allPins.Of(letter).fill(true);
    for (const TVectorSource source :
         {TVectorSource::Default, TVectorSource::Table, TVectorSource::Header}) {
        TFrameOptions options;
        options.Vectors = source;
        CheckFrame(header, type, options);
        options.OutputPins = allPins;
        CheckFrame(header, type, options);
        options.UsesInterrupts = false;
        CheckFrame(header, std::nullopt, options);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    bool deviceLine = false;
    THeader want = fuzz::ReferenceScan(text, &deviceLine);
    const THeader whole = ScanHeaderText(text);
    Compare(want, whole, "whole text");
    Compare(want, FeedInBlocks(text), "blocks");

    // A file and a stream give the record, or are refused for the same reason.
    WriteMemoryFile(text);
    const std::string refusal = RefusalOf(text, want, deviceLine);
    if (const std::optional<THeader> file = ReadAsFile(refusal)) {
        want.FileName = std::to_string(MemoryFile());
        Compare(want, *file, "file");
    }
    if (const std::optional<THeader> stream = ReadAsStream(refusal)) {
        want.FileName = "stream.inc";
        Compare(want, *stream, "stream");
    }

    CheckFrames(whole);
    CheckSplitter(text, fuzz::SplitLines(text));
    return 0;
}
