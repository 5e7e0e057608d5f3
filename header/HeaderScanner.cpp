#include "header/HeaderScanner.h"

#include "device/IntU.h"
#include "device/PortsU.h"
#include "device/Text.h"
#include "fileio/FileError.h"
#include "header/LineScanner.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace quorvane {

namespace {

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

constexpr std::size_t BlockSize = 32 * 1024;

void ScanFile(const std::string& path, TGenerationSettings& settings) {
    errno = 0;
    std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw FileError("Cannot open", path, errno);
    THeaderLineScanner scanner(settings);
    std::vector<char> block(BlockSize);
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

void ReadHeaderFile(const std::string& path, TGenerationSettings& settings) {
    ClearPorts();
    settings.HeaderFileName = FileNamePart(path);
    settings.HasSPL = false;
    settings.HasSPH = false;
    settings.HeaderVectors = {};
    // A read error half-way must leave what a failed load leaves: nothing of the file applied.
    TGenerationSettings scanned = settings;
    try {
        ScanFile(path, scanned);
    } catch (...) {
        ClearPorts();
        throw;
    }
    settings = scanned;
    settings.TypeKnown = FindAvrType(settings.DeviceName);
}

} // namespace quorvane
