// What the Linux side of the file layer shares: a descriptor that closes itself, whole writes,
// and the parts of a file's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {

// Closes the descriptor on the way out; Close() gives the close's own result, which on some
// file systems is the first to report a failed write.
class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;

    int Get() const { return fd_; }
    void Release() { fd_ = -1; }
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// The errno of the first failed write (ENOSPC for a write that takes nothing), 0 once every
// byte is out.
int WriteAll(int fd, std::string_view bytes);

// Written, synced and closed; the errno of the first step that failed, or 0.
int WriteSyncClose(TFd& fd, std::string_view bytes);

// The file's bytes from its start, then its end where they end, synced: an overwrite in place.
// The errno of the first step that failed, or 0.
int WriteFromStart(int fd, std::string_view bytes);

// Every byte of the file; nothing where it cannot be read.
std::optional<std::string> ReadWhole(const std::string& name);

// The folder part of a name ("." for a name without one), and the rest.
std::string FolderOf(const std::string& name);
std::string BaseOf(const std::string& name);

// The new name in the folder on disk; raises FileError naming `path`.
void SyncFolder(const std::string& name, const std::string& path);

// The old file's mode, owner and group given to the new one; false where the system refuses any.
bool GiveModeAndOwner(int fd, const struct stat& old);

} // namespace quorvane
