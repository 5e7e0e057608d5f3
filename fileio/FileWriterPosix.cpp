#include "fileio/FileWriter.h"

#include "fileio/FileError.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace quorvane {

namespace {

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
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// A temporary file beside the target, removed on the way out unless it was renamed into place.
// When mkstemp fails nothing was created, and nothing is removed.
class TTempFile {
public:
    TTempFile(std::string pattern, const std::string& path)
        : name_(std::move(pattern)), fd_(::mkostemp(name_.data(), O_CLOEXEC)) {
        if (fd_.Get() < 0)
            throw FileError("Cannot write", path, errno);
    }
    ~TTempFile() {
        if (!renamed_)
            ::unlink(name_.c_str());
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    TFd& Fd() { return fd_; }
    int RenameOver(const std::string& target) {
        const int result = ::rename(name_.c_str(), target.c_str());
        renamed_ = result == 0;
        return result;
    }

private:
    std::string name_;
    TFd fd_;
    bool renamed_ = false;
};

// The errno of the first failed write (ENOSPC for a write that takes nothing), 0 once every
// byte is out.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        // A device that takes nothing would be asked for ever.
        if (written == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Written, synced and closed; the errno of the first step that failed, or 0.
int WriteSyncClose(TFd& fd, std::string_view bytes) {
    if (const int error = WriteAll(fd.Get(), bytes))
        return error;
    if (::fsync(fd.Get()) != 0)
        return errno;
    return fd.Close() == 0 ? 0 : errno;
}

std::string FolderOf(const std::string& name) {
    const auto slash = name.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

std::string BaseOf(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The name that `path` stands for once its symbolic links are followed; the last link may
// dangle, and then its target is the file to create.
std::string FinalName(const std::string& path) {
    std::string name = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return name;
        char target[PATH_MAX];
        const ssize_t size = ::readlink(name.c_str(), target, sizeof target);
        if (size < 0)
            throw FileError("Cannot open", path, errno);
        if (size == ssize_t(sizeof target))
            throw FileError("Cannot open", path, ENAMETOOLONG);
        const std::string text(target, static_cast<std::size_t>(size));
        name = text.front() == '/' || name.find('/') == std::string::npos
                   ? text
                   : FolderOf(name) + "/" + text;
    }
    throw FileError("Cannot open", path, ELOOP);
}

// The new name in the folder on disk. A folder that we may not read cannot be synced; the
// rename itself is done then, and file systems that cannot sync a folder say EINVAL.
void SyncFolder(const std::string& name, const std::string& path) {
    TFd folder(::open(FolderOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0 && ::fsync(folder.Get()) != 0 && errno != EINVAL)
        throw FileError("Cannot write", path, errno);
}

// False when the file exists by now, made by someone else since we looked.
bool CreateNew(const std::string& target, const std::string& path, std::string_view bytes) {
    // The system takes the umask off the mode; no process-wide umask round trip needed.
    TFd fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.Get() < 0) {
        if (errno == EEXIST)
            return false;
        throw FileError("Cannot open", path, errno);
    }
    if (const int error = WriteSyncClose(fd, bytes)) {
        ::unlink(target.c_str()); // ours alone: O_EXCL made it
        throw FileError("Cannot write", path, error);
    }
    SyncFolder(target, path);
    return true;
}

// Devices and FIFOs, which a new file must never take the place of; a folder's open fails.
void WriteDirectly(const std::string& target, const std::string& path, std::string_view bytes) {
    // Without O_NONBLOCK the open of a FIFO waits for a reader, for ever when none comes.
    TFd fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0)
        throw FileError("Cannot open", path, errno);
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw FileError("Cannot write", path, errno);
    if (const int error = WriteAll(fd.Get(), bytes))
        throw FileError("Cannot write", path, error);
    if (fd.Close() != 0)
        throw FileError("Cannot write", path, errno);
}

// What a new file in place of the old one could not keep is reason enough not to replace it.
// Giving the mode, owner and group is tried at the end; this spares a write where it is sure
// to fail (only a privileged user may give a file away).
bool MayReplace(const std::string& target, const struct stat& old) {
    if (old.st_nlink != 1)
        return false;
    if (::faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    if (old.st_uid != ::geteuid() && ::geteuid() != 0)
        return false;
    return ::getxattr(target.c_str(), "system.posix_acl_access", nullptr, 0) <= 0;
}

// After the write, which clears the set-user-ID and set-group-ID bits. The system may also
// drop a set-group-ID bit silently: the result is checked, not assumed.
bool GiveModeAndOwner(int fd, const struct stat& old) {
    struct stat now {};
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 && ::fchmod(fd, old.st_mode & 07777) == 0 &&
           ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777);
}

// False, with nothing left behind, when the new file cannot take the old one's mode, owner
// and group: then the old file is overwritten in place instead.
bool Replace(const std::string& target, const std::string& path, const struct stat& old,
             std::string_view bytes) {
    // The base cut short, so that the temporary name stays within a name's 255 bytes.
    TTempFile temp(FolderOf(target) + "/." + BaseOf(target).substr(0, 200) + ".XXXXXX", path);
    if (const int error = WriteAll(temp.Fd().Get(), bytes))
        throw FileError("Cannot write", path, error);
    if (!GiveModeAndOwner(temp.Fd().Get(), old))
        return false;
    if (::fsync(temp.Fd().Get()) != 0 || temp.Fd().Close() != 0 || temp.RenameOver(target) != 0)
        throw FileError("Cannot write", path, errno);
    SyncFolder(target, path);
    return true;
}

void OverwriteInPlace(const std::string& target, const std::string& path, std::string_view bytes) {
    TFd fd(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (fd.Get() < 0)
        throw FileError("Cannot open", path, errno);
    if (const int error = WriteSyncClose(fd, bytes))
        throw FileError("Cannot write", path,
                        std::string(std::strerror(error)) +
                            "; the file was overwritten in place and is incomplete");
}

// The descriptor that a name such as /dev/stdout, /dev/fd/3 or /proc/self/fd/3 stands for.
std::optional<int> DescriptorOf(const std::string& path) {
    if (path == "/dev/stdin")
        return 0;
    if (path == "/dev/stdout")
        return 1;
    if (path == "/dev/stderr")
        return 2;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0)
            continue;
        const std::string digits = path.substr(folder.size());
        if (digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoi(digits);
    }
    return std::nullopt;
}

// What the name is on the system now, its links followed; nothing where it names nothing.
std::optional<struct stat> StatusOf(const std::string& path) {
    struct stat status {};
    const std::optional<int> fd = DescriptorOf(path);
    if (fd ? ::fstat(*fd, &status) != 0 : ::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return status;
}

void RefuseKeptFile(const std::string& path, const std::vector<std::string>& keep) {
    const std::optional<struct stat> target = StatusOf(path);
    if (!target || !S_ISREG(target->st_mode))
        return;
    for (const std::string& kept : keep) {
        const std::optional<struct stat> file = StatusOf(kept);
        if (file && file->st_dev == target->st_dev && file->st_ino == target->st_ino)
            throw FileError("Cannot write", path, KeptFileReason);
    }
}

// The descriptor itself, as a shell tool writes its standard output: at its offset, appending
// where it appends.
void WriteDescriptor(int fd, const std::string& path, std::string_view bytes) {
    if (::fcntl(fd, F_GETFL) < 0)
        throw FileError("Cannot open", path, errno);
    if (const int error = WriteAll(fd, bytes))
        throw FileError("Cannot write", path, error);
}

} // namespace

bool IsStreamTarget(const std::string& path) {
    if (DescriptorOf(path))
        return true;
    const std::optional<struct stat> status = StatusOf(path);
    return status && !S_ISREG(status->st_mode) && !S_ISDIR(status->st_mode);
}

bool IsSameFile(const std::string& a, const std::string& b) {
    if (a == b)
        return true;
    const std::optional<struct stat> first = StatusOf(a);
    const std::optional<struct stat> second = StatusOf(b);
    if (first && second)
        return first->st_dev == second->st_dev && first->st_ino == second->st_ino;
    // Neither a file yet: one name where both folders are one and the file names are equal.
    const std::string folderA = FolderOf(a), folderB = FolderOf(b);
    const std::optional<struct stat> dirA = StatusOf(folderA), dirB = StatusOf(folderB);
    return dirA && dirB && dirA->st_dev == dirB->st_dev && dirA->st_ino == dirB->st_ino &&
           BaseOf(a) == BaseOf(b);
}

void WriteFile(const std::string& path, std::string_view bytes,
               const std::vector<std::string>& keep) {
    RefuseKeptFile(path, keep);
    if (const std::optional<int> fd = DescriptorOf(path)) {
        WriteDescriptor(*fd, path, bytes);
        return;
    }
    const std::string target = FinalName(path);
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        if (errno != ENOENT)
            throw FileError("Cannot open", path, errno);
        if (CreateNew(target, path, bytes))
            return;
        if (::stat(target.c_str(), &old) != 0)
            throw FileError("Cannot open", path, errno);
    }
    if (!S_ISREG(old.st_mode)) {
        WriteDirectly(target, path, bytes);
        return;
    }
    // By the effective ids, as the open would check them; root may write a 0444 file.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throw FileError("Cannot write", path, errno);
    if (MayReplace(target, old) && Replace(target, path, old, bytes))
        return;
    OverwriteInPlace(target, path, bytes);
}

} // namespace quorvane
