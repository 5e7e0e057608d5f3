#include "fileio/FileWriter.h"

#include "fileio/FileError.h"
#include "fileio/PosixFiles.h"
#include "fileio/StagedFilesPosix.h"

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

// A device or a FIFO, which a new file must never take the place of; a folder's open fails.
int OpenStream(const std::string& target, const std::string& path) {
    // Without O_NONBLOCK the open of a FIFO waits for a reader, for ever when none comes.
    TFd fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0)
        throw FileError("Cannot open", path, errno);
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw FileError("Cannot write", path, errno);
    const int open = fd.Get();
    fd.Release();
    return open;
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

std::unique_ptr<TStagedFile> StageFile(const std::string& path, std::string_view bytes,
                                       const std::vector<std::string>& keep) {
    RefuseKeptFile(path, keep);
    if (const std::optional<int> fd = DescriptorOf(path)) {
        if (::fcntl(*fd, F_GETFL) < 0)
            throw FileError("Cannot open", path, errno);
        return StageStream(*fd, false, path, bytes);
    }
    const std::string target = FinalName(path);
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        if (errno != ENOENT)
            throw FileError("Cannot open", path, errno);
        return StageNewFile(target, path, bytes);
    }
    if (!S_ISREG(old.st_mode))
        return StageStream(OpenStream(target, path), true, path, bytes);
    // By the effective ids, as the open would check them; root may write a 0444 file.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throw FileError("Cannot write", path, errno);
    if (MayReplace(target, old)) {
        if (std::unique_ptr<TStagedFile> replacement = StageReplacement(target, path, old, bytes))
            return replacement;
    }
    return StageOverwrite(target, path, old, bytes);
}

} // namespace quorvane
