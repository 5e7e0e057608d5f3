#include "header/TextFile.h"

#include "fileio/FileError.h"
#include "header/LineScanner.h"

#include <cerrno>
#include <vector>

namespace quorvane {

namespace {

// Feeds `feeder` from `read` (which fills a block and returns its size, 0 at the end, or raises
// FileError) up to the end of the text.
template <class TRead> void Feed(TRead read, TTextFeeder& feeder) {
    std::vector<char> block(ReadBlockSize);
    for (;;) {
        const std::size_t got = read(block.data(), block.size());
        if (got == 0 || !feeder.Feed({block.data(), got}))
            break;
    }
    feeder.Finish();
}

} // namespace

void ReadTextFile(const std::string& path, TFileKinds kinds, TTextFeeder& feeder) {
    TInputFile file(path, kinds);
    Feed([&](char* data, std::size_t size) { return file.Read(data, size); }, feeder);
}

void ReadTextStream(std::FILE* stream, const std::string& name, TTextFeeder& feeder) {
    Feed(
        [&](char* data, std::size_t size) {
            for (;;) {
                errno = 0;
                const std::size_t got = std::fread(data, 1, size, stream);
                if (got != 0 || !std::ferror(stream))
                    return got;
                if (errno != EINTR)
                    throw FileError("Cannot read", name, errno != 0 ? errno : EIO);
                std::clearerr(stream);
            }
        },
        feeder);
}

} // namespace quorvane
