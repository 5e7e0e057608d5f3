/*
 * Puts finished bytes into a file or on standard output and reports a failed write as a FileError.
 * For a file, a symbolic link is resolved first; an existing target that is not a regular file is
 * then written in place. Otherwise a temporary file beside the target is filled, synced, given its
 * owner and mode, closed and renamed, in that order. Errors name the path as the caller gave it,
 * not the resolved or temporary name.
 */
#include "cli/FileWriter.h"

#include "fileio/FileError.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane::cli {

namespace {

// write may take only part of the bytes, so each round drops what was taken and offers the rest. A
// result of 0 sets no errno and is reported as ENOSPC, which also keeps the loop from spinning.
void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw FileError("Cannot write", path, written < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Closes the descriptor, and removes the temporary file unless it was renamed into place.
class TTempFile {
public:
    // mkstemp fills in the X's inside name_ itself, so Name() gives the name on disk; a negative
    // Fd() tells that it failed.
    explicit TTempFile(std::string name) : name_(std::move(name)) { fd_ = ::mkstemp(name_.data()); }
    ~TTempFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!kept_)
            ::unlink(name_.c_str());
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    int Fd() const { return fd_; }
    const std::string& Name() const { return name_; }
    // Gives up the descriptor even when close fails, so that the destructor does not close it
    // again.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }
    void Keep() { kept_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    bool kept_ = false;
};

void WriteDirectly(const std::string& target, std::string_view bytes, const std::string& path) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        throw FileError("Cannot open", path, errno);
    try {
        WriteAll(fd, bytes, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0)
        throw FileError("Cannot write", path, errno);
}

// The file that a path names in the end: a symbolic link is followed so that it stays a link.
std::string ResolveTarget(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string resolved(real);
            std::free(real);
            return resolved;
        }
    }
    return path;
}

// umask can be read only by setting it, so the second call puts it back. A mask of 022 gives 0666
// & ~022 = 0644.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
    const std::string target = ResolveTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        WriteDirectly(target, bytes, path);
        return;
    }
    const auto slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // In the target's own folder, as rename cannot cross file systems: "out/a.asm" gives
    // "out/.a.asm.XXXXXX".
    TTempFile temp((slash == std::string::npos ? "" : dir) + "." + base + ".XXXXXX");
    if (temp.Fd() < 0)
        throw FileError("Cannot write", path, errno);
    WriteAll(temp.Fd(), bytes, path);
    if (::fsync(temp.Fd()) != 0)
        throw FileError("Cannot write", path, errno);
    if (exists) {
        // Keep the replaced file's owner and permissions; a failed chown only leaves ours.
        [[maybe_unused]] const int owned = ::fchown(temp.Fd(), old.st_uid, old.st_gid);
    }
    // Comes after fchown, which can clear the set-user-ID and set-group-ID bits.
    if (::fchmod(temp.Fd(), exists ? (old.st_mode & 07777) : NewFileMode()) != 0)
        throw FileError("Cannot write", path, errno);
    // Closed before the rename, so that an error reported only now still leaves the old file in
    // place.
    if (temp.Close() != 0)
        throw FileError("Cannot write", path, errno);
    if (::rename(temp.Name().c_str(), target.c_str()) != 0)
        throw FileError("Cannot write", path, errno);
    temp.Keep();
}

void WriteStandardOutput(std::string_view bytes) {
    // Cleared so that an older error is not reported as this one's; EIO stands in where none is
    // set.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0)
        throw FileError("Cannot write", "standard output", errno != 0 ? errno : EIO);
}

} // namespace quorvane::cli
