#include "fileio/StagedFilesWindows.h"

#include <optional>

namespace quorvane {

namespace {

// A name beside `target` that no file has: "." and its base, cut short so that the name stays
// within 255 characters, then a number.
class TFreshNames {
public:
    explicit TFreshNames(const std::wstring& target)
        : stem_(FolderOf(target) + L"." + target.substr(FolderOf(target).size()).substr(0, 200) +
                L"."),
          seed_(::GetCurrentProcessId() * 7919u + ::GetTickCount()) {}
    std::wstring Next(const wchar_t* ending) {
        return stem_ + std::to_wstring((seed_ + attempt_++) % 1000000u) + ending;
    }

private:
    std::wstring stem_;
    DWORD seed_;
    DWORD attempt_ = 0;
};

bool IsExists(DWORD error) {
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

// A new file beside the target, written, flushed and closed; deleted on the way out unless it
// was put in the target's place.
class TTempFile {
public:
    TTempFile(const std::wstring& target, const std::string& path, const char* action,
              std::string_view bytes) {
        TFreshNames names(target);
        THandle file(INVALID_HANDLE_VALUE);
        for (int attempt = 0; attempt < 100 && !file.Valid(); ++attempt) {
            name_ = names.Next(L".tmp");
            file.Reset(OpenForWriting(name_, CREATE_NEW));
            error_ = file.Valid() ? ERROR_SUCCESS : ::GetLastError();
            if (!file.Valid() && !IsExists(error_))
                break;
        }
        if (!file.Valid()) {
            name_.clear();
            if (error_ == ERROR_ACCESS_DENIED)
                return; // a folder that takes no new file: Made() says so
            throw SystemError(action, path, error_);
        }
        if (const DWORD error = WriteFlushClose(file, bytes))
            throw SystemError("Cannot write", path, error);
    }
    ~TTempFile() {
        if (!name_.empty() && !placed_)
            ::DeleteFileW(name_.c_str());
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    bool Made() const { return !name_.empty(); }
    DWORD Error() const { return error_; }
    const std::wstring& Name() const { return name_; }
    void Placed() { placed_ = true; }

private:
    std::wstring name_;
    DWORD error_ = ERROR_SUCCESS;
    bool placed_ = false;
};

class TStream final : public TStagedFile {
public:
    TStream(HANDLE handle, const std::string& path, std::string_view bytes)
        : handle_(handle), path_(path), bytes_(bytes) {}

    void Commit() override {
        if (const DWORD error = WriteAll(handle_.Get(), bytes_))
            throw SystemError("Cannot write", path_, error);
        if (!handle_.Close())
            throw SystemError("Cannot write", path_, ::GetLastError());
        written_ = true;
    }
    std::optional<std::string> Restore() noexcept override {
        if (!written_)
            return std::nullopt;
        return staged_words::StreamWritten;
    }

private:
    THandle handle_;
    std::string path_;
    std::string_view bytes_;
    bool written_ = false;
};

class TNewFile final : public TStagedFile {
public:
    // `temp` holds the new bytes, flushed and closed.
    TNewFile(const std::wstring& name, const std::string& path, std::unique_ptr<TTempFile> temp)
        : name_(name), path_(path), temp_(std::move(temp)) {}

    void Commit() override {
        // Without MOVEFILE_REPLACE_EXISTING: a file that another program made meanwhile stays.
        if (!::MoveFileExW(temp_->Name().c_str(), name_.c_str(), MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = ::GetLastError();
            if (IsExists(error))
                throw FileError("Cannot write", path_, staged_words::MadeMeanwhile);
            throw SystemError("Cannot write", path_, error);
        }
        temp_->Placed();
        placed_ = true;
    }
    std::optional<std::string> Restore() noexcept override {
        if (!placed_)
            return std::nullopt;
        if (!::DeleteFileW(name_.c_str()))
            return staged_words::NotRemoved + SystemReason(::GetLastError());
        placed_ = false;
        return "";
    }

private:
    std::wstring name_;
    std::string path_;
    std::unique_ptr<TTempFile> temp_;
    bool placed_ = false;
};

// Reads every byte of an open file from its start; nothing where it cannot.
std::optional<std::string> ReadWhole(HANDLE file) {
    const LARGE_INTEGER start{};
    if (!::SetFilePointerEx(file, start, nullptr, FILE_BEGIN))
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr))
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(buffer, got);
    }
}

// The bytes from the file's start, the file cut after them, flushed.
DWORD WriteFromStart(HANDLE file, std::string_view bytes) {
    const LARGE_INTEGER start{};
    if (!::SetFilePointerEx(file, start, nullptr, FILE_BEGIN))
        return ::GetLastError();
    if (const DWORD error = WriteAll(file, bytes))
        return error;
    if (!::SetEndOfFile(file) || !::FlushFileBuffers(file))
        return ::GetLastError();
    return ERROR_SUCCESS;
}

class TOverwrite final : public TStagedFile {
public:
    TOverwrite(HANDLE file, const std::string& path, std::string_view bytes)
        : file_(file), path_(path), bytes_(bytes), oldBytes_(ReadWhole(file)) {}

    void Commit() override {
        begun_ = true;
        if (const DWORD error = WriteFromStart(file_.Get(), bytes_))
            throw SystemError("Cannot write", path_, error);
    }
    std::optional<std::string> Restore() noexcept override {
        if (!begun_)
            return std::nullopt;
        if (oldBytes_ && WriteFromStart(file_.Get(), *oldBytes_) == ERROR_SUCCESS)
            return "";
        return staged_words::Incomplete;
    }

private:
    THandle file_;
    std::string path_;
    std::string_view bytes_;
    std::optional<std::string> oldBytes_;
    bool begun_ = false;
};

// The old file's deletion is refused: another program holds it open without sharing its
// deletion (an editor), or the folder lets no one delete it. It can still be written.
bool RefusesDeletion(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
           error == ERROR_UNABLE_TO_REMOVE_REPLACED;
}

class TReplacement final : public TStagedFile {
public:
    // `temp` holds the new bytes, flushed and closed.
    TReplacement(const std::wstring& target, const std::string& path, std::string_view bytes,
                 std::unique_ptr<TTempFile> temp)
        : target_(target), path_(path), bytes_(bytes), temp_(std::move(temp)) {}
    ~TReplacement() override {
        if (!backup_.empty() && !backupKept_)
            ::DeleteFileW(backup_.c_str());
    }

    void Commit() override {
        const DWORD error = TakePlace();
        if (error == ERROR_SUCCESS)
            return;
        if (!RefusesDeletion(error))
            throw SystemError("Cannot write", path_, error);
        // The old file stays where it is, and takes the new bytes itself.
        THandle file(::CreateFileW(target_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.Valid())
            throw SystemError("Cannot write", path_, ::GetLastError());
        overwrite_ = StageOverwrite(file.Get(), path_, bytes_);
        file.Release();
        overwrite_->Commit();
    }
    std::optional<std::string> Restore() noexcept override {
        if (overwrite_)
            return overwrite_->Restore();
        if (!placed_)
            return std::nullopt;
        if (::MoveFileExW(backup_.c_str(), target_.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            backup_.clear();
            return "";
        }
        backupKept_ = true;
        return staged_words::OldBytesIn(Utf8(backup_));
    }

private:
    // ReplaceFileW keeps what the old file had (its attributes, its security, its creation
    // time and streams), and the old file itself under the backup name; where the file system
    // cannot do that, or half did it, two renames do the replace.
    DWORD TakePlace() {
        TFreshNames names(target_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            backup_ = names.Next(L".old");
            if (::GetFileAttributesW(backup_.c_str()) == INVALID_FILE_ATTRIBUTES)
                break;
        }
        if (::ReplaceFileW(target_.c_str(), temp_->Name().c_str(), backup_.c_str(),
                           REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                           nullptr))
            return Placed();
        const DWORD error = ::GetLastError();
        // The old file is under the backup name already; the new one is still beside it.
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
            return MoveNewIntoPlace();
        backup_.clear();
        if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT && error != ERROR_INVALID_FUNCTION &&
            error != ERROR_NOT_SUPPORTED)
            return error;
        const std::wstring backup = names.Next(L".old");
        if (!::MoveFileExW(target_.c_str(), backup.c_str(), MOVEFILE_WRITE_THROUGH))
            return ::GetLastError();
        backup_ = backup;
        return MoveNewIntoPlace();
    }
    // The old file under the backup name: the new one goes where it was, or the old one back.
    DWORD MoveNewIntoPlace() {
        if (::MoveFileExW(temp_->Name().c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH))
            return Placed();
        const DWORD error = ::GetLastError();
        ::MoveFileExW(backup_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH);
        backup_.clear();
        return error;
    }
    DWORD Placed() {
        temp_->Placed();
        placed_ = true;
        return ERROR_SUCCESS;
    }

    std::wstring target_;
    std::string path_;
    std::string_view bytes_;
    std::unique_ptr<TTempFile> temp_;
    std::wstring backup_;
    bool backupKept_ = false;
    bool placed_ = false;
    std::unique_ptr<TStagedFile> overwrite_;
};

} // namespace

std::unique_ptr<TStagedFile> StageStream(HANDLE handle, const std::string& path,
                                         std::string_view bytes) {
    return std::make_unique<TStream>(handle, path, bytes);
}

// The staged files' fallible steps come first, here, so that no object is left half made.
std::unique_ptr<TStagedFile> StageNewFile(const std::wstring& name, const std::string& path,
                                          std::string_view bytes) {
    auto temp = std::make_unique<TTempFile>(name, path, "Cannot open", bytes);
    if (!temp->Made())
        throw SystemError("Cannot open", path, temp->Error());
    return std::make_unique<TNewFile>(name, path, std::move(temp));
}

std::unique_ptr<TStagedFile> StageReplacement(const std::wstring& target, const std::string& path,
                                              std::string_view bytes) {
    auto temp = std::make_unique<TTempFile>(target, path, "Cannot write", bytes);
    if (!temp->Made())
        return nullptr;
    return std::make_unique<TReplacement>(target, path, bytes, std::move(temp));
}

std::unique_ptr<TStagedFile> StageOverwrite(HANDLE file, const std::string& path,
                                            std::string_view bytes) {
    return std::make_unique<TOverwrite>(file, path, bytes);
}

} // namespace quorvane
