#include "header/HeaderScanner.h"

#include "device/IntU.h"
#include "device/PortsU.h"
#include "device/Text.h"
#include "fileio/FileError.h"
#include "header/LineScanner.h"
#include "header/PartedScan.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace quorvane {

namespace {

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A regular file of at least two parts of this size is scanned in parts at once, up to
// MaxParts of them, one thread a part: then one scan no longer waits for a large file far
// longer than the system takes to hand its bytes over.
constexpr std::uint64_t MinPartSize = 16u << 20;
constexpr std::size_t MaxParts = 4;

// How many parts the file's scan takes, and its size then.
std::size_t PartsFor(std::FILE* file, std::uint64_t& size) {
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
        return 1;
    size = static_cast<std::uint64_t>(status.st_size);
    if (size / MinPartSize < 2)
        return 1; // a header of the usual size: no need to ask for the processor count
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<std::size_t>(std::min<std::uint64_t>({size / MinPartSize, cores, MaxParts}));
}

void ScanFile(const std::string& path, TGenerationSettings& settings, TScanMode mode) {
    errno = 0;
    std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw FileError("Cannot open", path, errno);
    std::uint64_t size = 0;
    if (const std::size_t parts = mode == TScanMode::PartsAtOnce ? PartsFor(file.get(), size) : 1;
        parts > 1) {
        ScanFileInParts(::fileno(file.get()), size, path, settings, parts);
        return;
    }
    THeaderLineScanner scanner(settings);
    std::vector<char> block(ReadBlockSize);
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(block.data(), 1, block.size(), file.get());
        if (got < block.size() && std::ferror(file.get()))
            throw FileError("Cannot read", path, errno != 0 ? errno : EIO);
        if (!scanner.Feed({block.data(), got}) || got < block.size())
            break;
    }
    scanner.Finish();
}

} // namespace

void ReadHeaderFile(const std::string& path, TGenerationSettings& settings, TScanMode mode) {
    ClearPorts();
    settings.HeaderFileName = FileNamePart(path);
    settings.HasSPL = false;
    settings.HasSPH = false;
    settings.HeaderVectors = {};
    // A read error half-way must leave what a failed load leaves: nothing of the file applied.
    TGenerationSettings scanned = settings;
    try {
        ScanFile(path, scanned, mode);
    } catch (...) {
        ClearPorts();
        throw;
    }
    settings = scanned;
    settings.TypeKnown = FindAvrType(settings.DeviceName);
}

} // namespace quorvane
