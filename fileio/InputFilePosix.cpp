#include "fileio/InputFile.h"

#include "fileio/FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {

namespace {

// What may not be read raises FileError.
void CheckKind(const struct stat& status, const std::string& path, TFileKinds kinds) {
    if (S_ISDIR(status.st_mode))
        throw FileError("Cannot read", path, EISDIR);
    if (!S_ISREG(status.st_mode) && kinds == TFileKinds::RegularOnly)
        throw FileError("Cannot read", path, "not a regular file");
}

int Open(const std::string& path, TFileKinds kinds) {
    // A regular file only is opened without waiting: a FIFO without a writer, or a file under
    // a lease, then fails at once instead of holding the window up. Any other kind is read as
    // a shell tool reads it, waiting for its writer.
    const int wait = kinds == TFileKinds::RegularOnly ? O_NONBLOCK : 0;
    // A socket cannot be opened at all: its kind is told before the open's own reason.
    if (struct stat status{}; wait != 0 && ::stat(path.c_str(), &status) == 0)
        CheckKind(status, path, kinds);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | wait);
    if (fd < 0)
        throw FileError("Cannot open", path, errno);
    return fd;
}

} // namespace

TInputFile::TInputFile(const std::string& path, TFileKinds kinds)
    : path_(path), handle_(Open(path, kinds)) {
    const int fd = static_cast<int>(handle_);
    struct stat status {};
    try {
        if (::fstat(fd, &status) != 0)
            throw FileError("Cannot read", path, errno);
        CheckKind(status, path, kinds);
    } catch (...) {
        ::close(fd);
        throw;
    }
}

TInputFile::~TInputFile() {
    ::close(static_cast<int>(handle_));
}

std::size_t TInputFile::Read(char* data, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), data, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw FileError("Cannot read", path_, errno);
    }
}

} // namespace quorvane
