#include "fileio/StagedFilesPosix.h"

#include "fileio/FileError.h"
#include "fileio/PosixFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>

namespace quorvane {

namespace {

// A name beside `target` that no one uses: "." and its base, cut short so that the name stays
// within 255 bytes, then six random letters.
std::string FreshNameBeside(const std::string& target, std::random_device& random) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string name = FolderOf(target) + "/." + BaseOf(target).substr(0, 200) + ".";
    for (int letter = 0; letter < 6; ++letter)
        name += Letters[random() % (sizeof Letters - 1)];
    return name;
}

// A new file under a fresh name beside the target, removed on the way out unless it was put in
// the target's place. The system takes the umask off `mode`.
class TTempFile {
public:
    TTempFile(const std::string& target, const std::string& path, const char* action, mode_t mode) {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = FreshNameBeside(target, random);
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ >= 0)
                return;
            if (errno != EEXIST)
                throw FileError(action, path, errno);
        }
        throw FileError(action, path, EEXIST);
    }
    ~TTempFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!placed_)
            ::unlink(name_.c_str());
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    int Fd() const { return fd_; }
    const std::string& Name() const { return name_; }
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }
    void Placed() { placed_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    bool placed_ = false;
};

class TStream final : public TStagedFile {
public:
    TStream(int fd, bool owned, const std::string& path, std::string_view bytes)
        : fd_(fd), owned_(owned), path_(path), bytes_(bytes) {}
    ~TStream() override {
        if (owned_)
            ::close(fd_);
    }

    void Commit() override {
        if (const int error = WriteAll(fd_, bytes_))
            throw FileError("Cannot write", path_, error);
        if (owned_) {
            owned_ = false;
            if (::close(fd_) != 0)
                throw FileError("Cannot write", path_, errno);
        }
        written_ = true;
    }
    std::optional<std::string> Restore() noexcept override {
        if (!written_)
            return std::nullopt;
        return staged_words::StreamWritten;
    }

private:
    int fd_;
    bool owned_;
    std::string path_;
    std::string_view bytes_;
    bool written_ = false;
};

class TNewFile final : public TStagedFile {
public:
    // `temp` holds the new bytes, synced and closed.
    TNewFile(const std::string& target, const std::string& path, std::unique_ptr<TTempFile> temp)
        : target_(target), path_(path), temp_(std::move(temp)) {}

    void Commit() override {
        // link() never replaces: a file that another program made meanwhile stays its own.
        if (::link(temp_->Name().c_str(), target_.c_str()) == 0) {
            placed_ = true;
            ::unlink(temp_->Name().c_str());
        } else if (errno == EEXIST) {
            throw FileError("Cannot write", path_, staged_words::MadeMeanwhile);
        } else if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK) {
            // A file system without hard links: the rename is the next best.
            if (::rename(temp_->Name().c_str(), target_.c_str()) != 0)
                throw FileError("Cannot write", path_, errno);
            placed_ = true;
        } else {
            throw FileError("Cannot write", path_, errno);
        }
        temp_->Placed();
        SyncFolder(target_, path_);
    }
    std::optional<std::string> Restore() noexcept override {
        if (!placed_)
            return std::nullopt;
        if (::unlink(target_.c_str()) != 0)
            return std::string(staged_words::NotRemoved) + std::strerror(errno);
        placed_ = false;
        return "";
    }

private:
    std::string target_;
    std::string path_;
    std::unique_ptr<TTempFile> temp_;
    bool placed_ = false;
};

class TReplacement final : public TStagedFile {
public:
    // `temp` holds the new bytes with the old file's mode, owner and group, synced and closed.
    TReplacement(const std::string& target, const std::string& path,
                 std::unique_ptr<TTempFile> temp)
        : target_(target), path_(path), temp_(std::move(temp)) {
        KeepOldFile();
    }
    ~TReplacement() override {
        if (!backup_.empty() && !backupKept_)
            ::unlink(backup_.c_str());
    }

    void Commit() override {
        if (::rename(temp_->Name().c_str(), target_.c_str()) != 0)
            throw FileError("Cannot write", path_, errno);
        temp_->Placed();
        placed_ = true;
        SyncFolder(target_, path_);
    }
    std::optional<std::string> Restore() noexcept override {
        if (!placed_)
            return std::nullopt;
        if (!backup_.empty()) {
            if (::rename(backup_.c_str(), target_.c_str()) == 0) {
                backup_.clear();
                return "";
            }
            backupKept_ = true;
            return staged_words::OldBytesIn(backup_);
        }
        if (oldBytes_) {
            TFd fd(::open(target_.c_str(), O_WRONLY | O_CLOEXEC));
            if (fd.Get() >= 0 && WriteFromStart(fd.Get(), *oldBytes_) == 0)
                return "";
        }
        return "it holds the new bytes";
    }

private:
    // A second name for the old file, which a failed run renames back; where the file system
    // has no hard links, its bytes.
    void KeepOldFile() {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = FreshNameBeside(target_, random);
            if (::link(target_.c_str(), name.c_str()) == 0) {
                backup_ = name;
                return;
            }
            if (errno != EEXIST)
                break;
        }
        oldBytes_ = ReadWhole(target_);
    }

    std::string target_;
    std::string path_;
    std::unique_ptr<TTempFile> temp_;
    std::string backup_;
    bool backupKept_ = false;
    std::optional<std::string> oldBytes_;
    bool placed_ = false;
};

class TOverwrite final : public TStagedFile {
public:
    // `fd` is the old file's, open for writing, with room for the new bytes.
    TOverwrite(int fd, const std::string& path, std::string_view bytes,
               std::optional<std::string> oldBytes)
        : path_(path), bytes_(bytes), fd_(fd), oldBytes_(std::move(oldBytes)) {}

    void Commit() override {
        begun_ = true;
        if (const int error = WriteFromStart(fd_.Get(), bytes_))
            throw FileError("Cannot write", path_, error);
    }
    std::optional<std::string> Restore() noexcept override {
        if (!begun_)
            return std::nullopt;
        if (oldBytes_ && WriteFromStart(fd_.Get(), *oldBytes_) == 0)
            return "";
        return staged_words::Incomplete;
    }

private:
    std::string path_;
    std::string_view bytes_;
    TFd fd_;
    std::optional<std::string> oldBytes_;
    bool begun_ = false;
};

} // namespace

std::unique_ptr<TStagedFile> StageStream(int fd, bool owned, const std::string& path,
                                         std::string_view bytes) {
    return std::make_unique<TStream>(fd, owned, path, bytes);
}

// The staged files' fallible steps come first, here, so that no object is left half made.
std::unique_ptr<TStagedFile> StageNewFile(const std::string& target, const std::string& path,
                                          std::string_view bytes) {
    auto temp = std::make_unique<TTempFile>(target, path, "Cannot open", 0666);
    if (const int error = WriteAll(temp->Fd(), bytes))
        throw FileError("Cannot write", path, error);
    if (::fsync(temp->Fd()) != 0 || temp->Close() != 0)
        throw FileError("Cannot write", path, errno);
    return std::make_unique<TNewFile>(target, path, std::move(temp));
}

std::unique_ptr<TStagedFile> StageReplacement(const std::string& target, const std::string& path,
                                              const struct stat& old, std::string_view bytes) {
    auto temp = std::make_unique<TTempFile>(target, path, "Cannot write", 0600);
    if (const int error = WriteAll(temp->Fd(), bytes))
        throw FileError("Cannot write", path, error);
    if (!GiveModeAndOwner(temp->Fd(), old))
        return nullptr;
    if (::fsync(temp->Fd()) != 0 || temp->Close() != 0)
        throw FileError("Cannot write", path, errno);
    return std::make_unique<TReplacement>(target, path, std::move(temp));
}

std::unique_ptr<TStagedFile> StageOverwrite(const std::string& target, const std::string& path,
                                            const struct stat& old, std::string_view bytes) {
    TFd fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        throw FileError("Cannot open", path, errno);
    // The room for the new bytes, taken now: a full disk stops the run before any file is
    // touched. A file system that cannot reserve room is written all the same.
    if (static_cast<off_t>(bytes.size()) > old.st_size &&
        ::fallocate(fd.Get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        throw FileError("Cannot write", path, errno);
    std::optional<std::string> oldBytes = ReadWhole(target);
    const int open = fd.Get();
    fd.Release();
    return std::make_unique<TOverwrite>(open, path, bytes, std::move(oldBytes));
}

} // namespace quorvane
