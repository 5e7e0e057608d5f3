// Arbitrary bytes as the content of a header file. Each input goes four ways, each from the
// same state of a program that has read an ATmega8 header before:
//   - as a file through ReadHeaderFile, the way the window and the command-line tool read it;
//   - as a file scanned in parts at once, the way a large file is read;
//   - through the streaming line scanner in blocks cut at places drawn from the input, since a
//     line, a CR LF pair or a "SRAM_START" value may straddle any block boundary;
//   - through the plain reference rules on the whole text.
// All four must agree on every result, and the frame built from the file's results must be
// made of whole lines: no CR, LF or zero byte may get inside one. The line splitter alone, with
// each of its line-end searches (the 16-byte one and, where the processor has it, the 32-byte
// AVX2 one, whichever the scanner picks here), must cut the text into the reference's lines.
// Any difference aborts.
#include "ReferenceScan.h"

#include "device/IntU.h"
#include "device/PortsU.h"
#include "fileio/FileError.h"
#include "generate/SourceFrame.h"
#include "header/HeaderScanner.h"
#include "header/LineScanner.h"
#include "header/LineSplitter.h"
#include "header/PartedScan.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace quorvane;

struct TOutcome {
    TGenerationSettings Settings;
    std::vector<TPortInfo> Ports;
    TAvr Current;
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "header fuzzer: %s\n", what);
    std::abort();
}

// What an earlier file left behind: a scan without a device or "SRAM_START" line keeps it.
void StartState(TGenerationSettings& settings) {
    CurrentAvr = {};
    ClearPorts();
    settings = {};
    settings.DeviceName = "ATMEGA8";
    settings.SramStart = " 0X0060";
    settings.HasSPL = true;
    settings.HasSPH = true;
    settings.HeaderVectors.Note("OLD_vect", 2, "from the earlier file");
    settings.HeaderVectors.IntVectorsSize = 4;
    if (!FindAvrType(settings.DeviceName))
        Fail("ATMEGA8 is not in the type table");
}

// The steps around the line rules that ReadHeaderFile performs, for the two in-memory ways.
template <class TScan> TOutcome ScanInMemory(TScan scan) {
    TOutcome out;
    StartState(out.Settings);
    out.Settings.HasSPL = false;
    out.Settings.HasSPH = false;
    out.Settings.HeaderVectors = {};
    scan(out.Settings);
    out.Settings.TypeKnown = FindAvrType(out.Settings.DeviceName);
    out.Ports.assign(Ports.begin(), Ports.begin() + PortCount);
    out.Current = CurrentAvr;
    return out;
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

TOutcome ScanAsFile(std::string_view text) {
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
    TOutcome out;
    StartState(out.Settings);
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    try {
        ReadHeaderFile(path, out.Settings);
    } catch (const FileError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        Fail("a readable file raised FileError");
    }
    if (out.Settings.HeaderFileName != std::to_string(fd))
        Fail("HeaderFileName is not the path's file name");
    out.Ports.assign(Ports.begin(), Ports.begin() + PortCount);
    out.Current = CurrentAvr;
    return out;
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

// The file as a large one is scanned: in parts at once, here two to five of them.
void ScanInParts(std::string_view text, TGenerationSettings& settings) {
    ScanFileInParts(MemoryFile(), text.size(), "parts", settings, 2 + text.size() % 4);
}

void FeedInBlocks(std::string_view text, TGenerationSettings& settings) {
    THeaderLineScanner scanner(settings);
    InBlocks(text, [&](std::string_view block) { return scanner.Feed(block); });
    scanner.Finish();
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

template <class TBreaks> void CheckSplitter(std::string_view text, const char* which) {
    TLineSplitter splitter;
    TLineList list;
    InBlocks(text, [&](std::string_view block) {
        return splitter.Feed<TBreaks>(block.data(), block.size(), list);
    });
    splitter.Finish(list);
    if (list.Lines != fuzz::SplitLines(text)) {
        std::fprintf(stderr, "%s: %zu lines, the reference has %zu\n", which, list.Lines.size(),
                     fuzz::SplitLines(text).size());
        Fail("the line splitter differs from the reference lines");
    }
}

bool SameSettings(const TGenerationSettings& a, const TGenerationSettings& b) {
    return a.DeviceName == b.DeviceName && a.HeaderFileName == b.HeaderFileName &&
           a.SramStart == b.SramStart && a.DirMaskA == b.DirMaskA && a.DirMaskB == b.DirMaskB &&
           a.HasSPL == b.HasSPL && a.HasSPH == b.HasSPH && a.TypeKnown == b.TypeKnown &&
           a.HeaderVectors == b.HeaderVectors;
}

bool SamePorts(const std::vector<TPortInfo>& a, const std::vector<TPortInfo>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Letter != b[i].Letter || a[i].Pins != b[i].Pins)
            return false;
    }
    return true;
}

bool SameAvr(const TAvr& a, const TAvr& b) {
    return a.Name == b.Name && a.HeaderStem == b.HeaderStem && a.IntVectors == b.IntVectors &&
           a.LongJumps == b.LongJumps;
}

void Compare(const TOutcome& want, const TOutcome& got, const char* way) {
    if (!SameSettings(want.Settings, got.Settings) || !SamePorts(want.Ports, got.Ports) ||
        !SameAvr(want.Current, got.Current)) {
        std::fprintf(stderr,
                     "%s: device \"%s\" / \"%s\", sram \"%s\" / \"%s\", ports %zu / %zu, "
                     "vector equates %zu / %zu\n",
                     way, want.Settings.DeviceName.c_str(), got.Settings.DeviceName.c_str(),
                     want.Settings.SramStart.c_str(), got.Settings.SramStart.c_str(),
                     want.Ports.size(), got.Ports.size(), want.Settings.HeaderVectors.Count,
                     got.Settings.HeaderVectors.Count);
        Fail("the scan differs from the reference rules");
    }
}

void CheckFrame(const TOutcome& scanned, TVectorSource source) {
    // The frame reads the port table and CurrentAvr, which the file scan left as they are.
    TFrameOptions options;
    options.Vectors = source;
    const TLines lines = BuildSourceFrame(scanned.Settings, options);
    std::size_t size = 0;
    for (const std::string& line : lines) {
        if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            Fail("a frame line holds a line break or a zero byte");
        size += line.size() + 2;
    }
    if (LinesToCrLfText(lines).size() != size)
        Fail("the file form is not each line followed by CR LF");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    TOutcome want = ScanInMemory([&](TGenerationSettings& s) { fuzz::ReferenceScan(text, s); });
    // ReadHeaderFile also names the file; the in-memory ways have no file.
    want.Settings.HeaderFileName = std::to_string(MemoryFile());

    const TOutcome file = ScanAsFile(text);
    Compare(want, file, "file");
    CheckFrame(file, TVectorSource::Table);
    CheckFrame(file, TVectorSource::Header);

    TOutcome whole = ScanInMemory([&](TGenerationSettings& s) { ScanHeaderText(text, s); });
    whole.Settings.HeaderFileName = want.Settings.HeaderFileName;
    Compare(want, whole, "whole text");

    // The memory file still holds the text that ScanAsFile wrote.
    TOutcome parts = ScanInMemory([&](TGenerationSettings& s) { ScanInParts(text, s); });
    parts.Settings.HeaderFileName = want.Settings.HeaderFileName;
    Compare(want, parts, "parts");

    TOutcome blocks = ScanInMemory([&](TGenerationSettings& s) { FeedInBlocks(text, s); });
    blocks.Settings.HeaderFileName = want.Settings.HeaderFileName;
    Compare(want, blocks, "blocks");

    CheckSplitter<TSse2Breaks>(text, "16-byte search");
#if defined(QUORVANE_HAVE_AVX2_PATH)
    if (__builtin_cpu_supports("avx2"))
        CheckSplitter<TAvx2Breaks>(text, "AVX2 search");
#endif
    return 0;
}
