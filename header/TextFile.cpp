#include "header/TextFile.h"

#include "fileio/FileError.h"
#include "header/LineScanner.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quorvane {

namespace {

// An open file, closed however the read ends.
class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

// Feeds `feeder` from `read` (which fills a block and returns its size, or -1 with errno set)
// up to the end of the text.
template <class TRead> void Feed(const std::string& name, TRead read, TTextFeeder& feeder) {
    std::vector<char> block(ReadBlockSize);
    for (;;) {
        errno = 0;
        const auto got = read(block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw FileError("Cannot read", name, errno != 0 ? errno : EIO);
        }
        if (got == 0 || !feeder.Feed({block.data(), static_cast<std::size_t>(got)}))
            break;
    }
    feeder.Finish();
}

// What may not be read raises FileError.
void CheckKind(const struct stat& status, const std::string& path, TFileKinds kinds) {
    if (S_ISDIR(status.st_mode))
        throw FileError("Cannot read", path, EISDIR);
    if (!S_ISREG(status.st_mode) && kinds == TFileKinds::RegularOnly)
        throw FileError("Cannot read", path, "not a regular file");
}

} // namespace

void ReadTextFile(const std::string& path, TFileKinds kinds, TTextFeeder& feeder) {
    // A regular file only is opened without waiting: a FIFO without a writer, or a file under
    // a lease, then fails at once instead of holding the window up. Any other kind is read as
    // a shell tool reads it, waiting for its writer.
    const int wait = kinds == TFileKinds::RegularOnly ? O_NONBLOCK : 0;
    // A socket cannot be opened at all: its kind is told before the open's own reason.
    if (struct stat status{}; wait != 0 && ::stat(path.c_str(), &status) == 0)
        CheckKind(status, path, kinds);
    const TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | wait));
    if (fd.Get() < 0)
        throw FileError("Cannot open", path, errno);
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0)
        throw FileError("Cannot read", path, errno);
    CheckKind(status, path, kinds);
    Feed(
        path, [&](char* data, std::size_t size) { return ::read(fd.Get(), data, size); }, feeder);
}

void ReadTextStream(std::FILE* stream, const std::string& name, TTextFeeder& feeder) {
    Feed(
        name,
        [&](char* data, std::size_t size) -> long {
            const std::size_t got = std::fread(data, 1, size, stream);
            if (got == 0 && std::ferror(stream))
                return -1;
            return static_cast<long>(got);
        },
        feeder);
}

} // namespace quorvane
