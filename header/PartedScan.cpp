#include "header/PartedScan.h"

#include "device/PortsU.h"
#include "fileio/FileError.h"
#include "header/LineScanner.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quorvane {

namespace {

// No scan gives a text with a line end in it: a part that leaves this found no such line.
const std::string Unset = "\n";

// Reads [from, to) in blocks into `take`, which returns false to stop. Gives 0 or an errno.
template <class TTake> int ReadRange(int fd, std::uint64_t from, std::uint64_t to, TTake take) {
    std::unique_ptr<char[]> block(new char[ReadBlockSize]);
    while (from < to) {
        const auto want =
            static_cast<std::size_t>(std::min<std::uint64_t>(ReadBlockSize, to - from));
        const ssize_t got = ::pread(fd, block.get(), want, static_cast<off_t>(from));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno != 0 ? errno : EIO;
        if (got == 0)
            return 0; // the file ends early: it got shorter meanwhile
        if (!take(std::string_view(block.get(), static_cast<std::size_t>(got))))
            return 0;
        from += static_cast<std::uint64_t>(got);
    }
    return 0;
}

// Where a line starts at or after `from`: just after the first LF from there, since an LF always
// ends a line (alone or after a CR); the end of the file when there is none.
std::uint64_t LineStartAfter(int fd, std::uint64_t from, std::uint64_t size,
                             const std::string& path) {
    std::uint64_t at = from;
    std::uint64_t found = size;
    const int error = ReadRange(fd, from, size, [&](std::string_view block) {
        if (const std::size_t lf = block.find('\n'); lf != std::string_view::npos) {
            found = at + lf + 1;
            return false;
        }
        at += block.size();
        return true;
    });
    if (error != 0)
        throw FileError("Cannot read", path, error);
    return found;
}

struct TPart {
    std::uint64_t From = 0;
    std::uint64_t To = 0;
    TGenerationSettings Settings;
    std::vector<TPortInfo> Ports;
    bool Ended = false; // a zero byte ended the text in this part
    int Error = 0;
};

void ScanPart(int fd, TPart& part) {
    THeaderLineScanner scanner(part.Settings, &part.Ports);
    part.Error = ReadRange(fd, part.From, part.To, [&](std::string_view block) {
        part.Ended = !scanner.Feed(block);
        return !part.Ended;
    });
    scanner.Finish();
}

void Merge(const TPart& part, TGenerationSettings& settings) {
    if (part.Settings.DeviceName != Unset)
        settings.DeviceName = part.Settings.DeviceName;
    if (part.Settings.SramStart != Unset)
        settings.SramStart = part.Settings.SramStart;
    settings.HasSPL = settings.HasSPL || part.Settings.HasSPL;
    settings.HasSPH = settings.HasSPH || part.Settings.HasSPH;
    NotePortTable(part.Ports);
    settings.HeaderVectors.Append(part.Settings.HeaderVectors);
}

} // namespace

void ScanFileInParts(int fd, std::uint64_t size, const std::string& path,
                     TGenerationSettings& settings, std::size_t parts) {
    std::vector<TPart> cut(std::max<std::size_t>(parts, 1));
    std::uint64_t start = 0;
    for (std::size_t i = 0; i < cut.size(); ++i) {
        cut[i].From = start;
        const std::uint64_t nominal = size / cut.size() * (i + 1);
        cut[i].To =
            i + 1 == cut.size() ? size : LineStartAfter(fd, std::max(nominal, start), size, path);
        start = cut[i].To;
        cut[i].Settings = settings;
        cut[i].Settings.DeviceName = Unset;
        cut[i].Settings.SramStart = Unset;
        cut[i].Settings.HasSPL = false;
        cut[i].Settings.HasSPH = false;
        cut[i].Settings.HeaderVectors = {};
    }
    // The first part here, the others beside it; a thread that cannot start leaves its part
    // to this one.
    std::vector<std::thread> threads;
    std::vector<TPart*> here;
    for (std::size_t i = 1; i < cut.size(); ++i) {
        try {
            threads.emplace_back([fd, &part = cut[i]] { ScanPart(fd, part); });
        } catch (const std::system_error&) {
            here.push_back(&cut[i]);
        }
    }
    ScanPart(fd, cut[0]);
    for (TPart* part : here)
        ScanPart(fd, *part);
    for (std::thread& thread : threads)
        thread.join();
    for (const TPart& part : cut) {
        if (part.Error != 0)
            throw FileError("Cannot read", path, part.Error);
        Merge(part, settings);
        if (part.Ended)
            break;
    }
}

} // namespace quorvane
