#include "fileio/FileWriter.h"

#include "fileio/WindowsFiles.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <vector>

namespace quorvane {

namespace {

// The error of the first failed write (ERROR_DISK_FULL for a write that takes nothing), or
// ERROR_SUCCESS once every byte is out.
DWORD WriteAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!::WriteFile(handle, bytes.data(), ask, &written, nullptr))
            return ::GetLastError();
        // A device that takes nothing would be asked for ever.
        if (written == 0)
            return ERROR_DISK_FULL;
        bytes.remove_prefix(written);
    }
    return ERROR_SUCCESS;
}

// Written, flushed to the disk and closed; the error of the first step that failed.
DWORD WriteFlushClose(THandle& file, std::string_view bytes) {
    if (const DWORD error = WriteAll(file.Get(), bytes))
        return error;
    if (!::FlushFileBuffers(file.Get()))
        return ::GetLastError();
    return file.Close() ? ERROR_SUCCESS : ::GetLastError();
}

// Others may read a file while it is written, no one else may write it.
HANDLE OpenForWriting(const std::wstring& name, DWORD disposition) {
    return ::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The folder part of `name`, with its separator ("" for a name in the current folder).
std::wstring FolderOf(const std::wstring& name) {
    const auto separator = name.find_last_of(L"\\/:");
    return separator == std::wstring::npos ? std::wstring() : name.substr(0, separator + 1);
}

// A new file beside the target, under a name that no one else uses, deleted on the way out
// unless it has taken the target's place.
class TTempFile {
public:
    TTempFile(const std::wstring& target, const std::string& path) {
        // The base cut short, so that the temporary name stays within a name's 255 characters.
        const std::wstring stem =
            FolderOf(target) + L"." + target.substr(FolderOf(target).size()).substr(0, 200) + L".";
        const DWORD seed = ::GetCurrentProcessId() * 7919u + ::GetTickCount();
        for (DWORD attempt = 0; attempt < 100; ++attempt) {
            name_ = stem + std::to_wstring((seed + attempt) % 1000000u) + L".tmp";
            file_ = OpenForWriting(name_, CREATE_NEW);
            if (file_ != INVALID_HANDLE_VALUE)
                return;
            error_ = ::GetLastError();
            if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS)
                return;
        }
        throw SystemError("Cannot write", path, error_);
    }
    ~TTempFile() {
        if (file_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(file_);
        if (Made() && !placed_)
            ::DeleteFileW(name_.c_str());
    }
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;

    bool Made() const { return error_ == ERROR_SUCCESS; }
    DWORD Error() const { return error_; }

    // Written and flushed, then closed, so that it may take the target's place.
    DWORD Write(std::string_view bytes) {
        THandle file(file_);
        file_ = INVALID_HANDLE_VALUE;
        return WriteFlushClose(file, bytes);
    }

    // ReplaceFileW keeps what the old file had (its attributes, its security, its creation
    // time and streams); where the file system cannot do that, or half did it and then failed
    // to rename, the plain rename over the target is the replace.
    DWORD TakePlaceOf(const std::wstring& target) {
        if (!::ReplaceFileW(target.c_str(), name_.c_str(), nullptr,
                            REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                            nullptr, nullptr)) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT && error != ERROR_INVALID_FUNCTION &&
                error != ERROR_NOT_SUPPORTED)
                return error;
            if (!::MoveFileExW(name_.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                return ::GetLastError();
        }
        placed_ = true;
        return ERROR_SUCCESS;
    }

private:
    std::wstring name_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    DWORD error_ = ERROR_SUCCESS;
    bool placed_ = false;
};

// False when the file exists by now, made by someone else since we looked.
bool CreateNew(const std::wstring& name, const std::string& path, std::string_view bytes) {
    THandle file(OpenForWriting(name, CREATE_NEW));
    if (!file.Valid()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
            return false;
        throw SystemError("Cannot open", path, error);
    }
    if (const DWORD error = WriteFlushClose(file, bytes)) {
        ::DeleteFileW(name.c_str()); // ours alone: CREATE_NEW made it
        throw SystemError("Cannot write", path, error);
    }
    return true;
}

// False, with nothing left behind, when no file can be made in the target's folder or the old
// one cannot be deleted: then the old file is overwritten in place instead.
bool Replace(const std::wstring& name, const std::string& path, std::string_view bytes) {
    TTempFile temp(name, path);
    if (!temp.Made()) {
        if (temp.Error() == ERROR_ACCESS_DENIED)
            return false;
        throw SystemError("Cannot write", path, temp.Error());
    }
    if (const DWORD error = temp.Write(bytes))
        throw SystemError("Cannot write", path, error);
    if (const DWORD error = temp.TakePlaceOf(name)) {
        // The old file may be written but not deleted: another program holds it open without
        // sharing its deletion (an editor), or the folder lets no one delete it.
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
            error == ERROR_UNABLE_TO_REMOVE_REPLACED)
            return false;
        throw SystemError("Cannot write", path, error);
    }
    return true;
}

void OverwriteInPlace(THandle& file, const std::string& path, std::string_view bytes) {
    const LARGE_INTEGER start{};
    if (!::SetFilePointerEx(file.Get(), start, nullptr, FILE_BEGIN) || !::SetEndOfFile(file.Get()))
        throw SystemError("Cannot write", path, ::GetLastError());
    if (const DWORD error = WriteFlushClose(file, bytes))
        throw FileError("Cannot write", path,
                        SystemReason(error) +
                            "; the file was overwritten in place and is incomplete");
}

// An existing file that we may not write: read-only, or another program's to write. It is left
// as it is.
bool RefusesWriting(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
           error == ERROR_LOCK_VIOLATION || error == ERROR_WRITE_PROTECT;
}

// The name of the file that `file` is, its links followed, as one absolute path: the replace
// puts the new file there, so that a link stays a link. Empty where the system cannot say.
std::wstring FinalName(HANDLE file) {
    const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD size = ::GetFinalPathNameByHandleW(file, nullptr, 0, flags);
    if (size == 0)
        return {};
    std::wstring name(size, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(file, name.data(), size, flags);
    if (length == 0 || length >= size)
        return {};
    name.resize(length);
    return name;
}

// The existing file, opened for writing: a console or a pipe is written as it is; a file with
// more than one name is overwritten in place, so that every name keeps it; any other is
// replaced by a new, completely written one.
void WriteExisting(THandle& file, const std::wstring& name, const std::string& path,
                   std::string_view bytes) {
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) {
        if (const DWORD error = WriteAll(file.Get(), bytes))
            throw SystemError("Cannot write", path, error);
        if (!file.Close())
            throw SystemError("Cannot write", path, ::GetLastError());
        return;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file.Get(), &information))
        throw SystemError("Cannot write", path, ::GetLastError());
    // Windows refuses to open a read-only file for writing; told here too, because not every
    // system does (wine lets root open it), and an overwrite in place must never pass it by.
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        throw SystemError("Cannot write", path, ERROR_ACCESS_DENIED);
    const std::wstring target = FinalName(file.Get());
    if (information.nNumberOfLinks == 1 && !target.empty()) {
        // Our handle would keep the replace from deleting the old file.
        file.Close();
        if (Replace(target, path, bytes))
            return;
        file.Reset(OpenForWriting(name, OPEN_EXISTING));
        if (!file.Valid())
            throw SystemError("Cannot write", path, ::GetLastError());
    }
    OverwriteInPlace(file, path, bytes);
}

// A file's volume and its index on that volume, the same by every name and link.
struct TIdentity {
    ULONGLONG Volume = 0; // 0 where the system does not say (wine's standard handles)
    std::array<BYTE, 16> Index{};
};

bool SameFile(const std::optional<TIdentity>& a, const std::optional<TIdentity>& b) {
    return a && b && a->Index == b->Index &&
           (a->Volume == b->Volume || a->Volume == 0 || b->Volume == 0);
}

// The identity of the regular file that `handle` is; nothing for any other. The 128-bit index
// where the file system has one (NTFS, ReFS), else the 64-bit one.
std::optional<TIdentity> IdentityOf(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr ||
        ::GetFileType(handle) != FILE_TYPE_DISK)
        return std::nullopt;
    TIdentity identity;
    FILE_ID_INFO id{};
    if (::GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) {
        identity.Volume = id.VolumeSerialNumber;
        std::copy(std::begin(id.FileId.Identifier), std::end(id.FileId.Identifier),
                  identity.Index.begin());
        return identity;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information))
        return std::nullopt;
    identity.Volume = information.dwVolumeSerialNumber;
    const ULONGLONG index =
        (ULONGLONG(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    for (std::size_t byte = 0; byte < 8; ++byte)
        identity.Index[byte] = static_cast<BYTE>(index >> (8 * byte));
    return identity;
}

// The same of the file that `name` is, its links followed.
std::optional<TIdentity> IdentityOf(const std::wstring& name) {
    const THandle file(::CreateFileW(name.c_str(), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return IdentityOf(file.Get());
}

// A file to keep by the name that the tool gives it. "/dev/stdin", the name of standard input
// on Linux, is the file that standard input reads here too; a name that is not UTF-8 names no
// file that the system could open.
std::optional<TIdentity> KeptIdentityOf(const std::string& kept) {
    if (kept == "/dev/stdin")
        return IdentityOf(::GetStdHandle(STD_INPUT_HANDLE));
    try {
        return IdentityOf(WidePath(kept));
    } catch (const FileError&) {
        return std::nullopt;
    }
}

void RefuseKeptFile(const std::wstring& name, const std::string& path,
                    const std::vector<std::string>& keep) {
    const std::optional<TIdentity> target = IdentityOf(name);
    if (!target)
        return;
    for (const std::string& kept : keep) {
        if (SameFile(KeptIdentityOf(kept), target))
            throw FileError("Cannot write", path, KeptFileReason);
    }
}

// The name in upper case, as Windows compares names (ASCII letters; the rest as they are).
std::wstring Folded(std::wstring name) {
    for (wchar_t& c : name) {
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return name;
}

std::wstring FullNameOf(const std::wstring& name) {
    std::wstring full(32768, L'\0');
    const DWORD length =
        ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return name;
    full.resize(length);
    return full;
}

// A device of Windows' own names: NUL, CON, AUX, PRN, COM1 to COM9 and LPT1 to LPT9, in any
// case and with any extension, in any folder.
bool IsDeviceName(const std::wstring& name) {
    const std::size_t start =
        name.find_last_of(L"\\/:") == std::wstring::npos ? 0 : name.find_last_of(L"\\/:") + 1;
    std::wstring base = Folded(name.substr(start));
    base = base.substr(0, base.find(L'.'));
    while (!base.empty() && (base.back() == L' '))
        base.pop_back();
    for (const wchar_t* device : {L"NUL", L"CON", L"AUX", L"PRN", L"CONIN$", L"CONOUT$"}) {
        if (base == device)
            return true;
    }
    return base.size() == 4 &&
           (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0) &&
           base[3] >= L'1' && base[3] <= L'9';
}

} // namespace

bool IsStreamTarget(const std::string& path) {
    std::wstring name;
    try {
        name = WidePath(path);
    } catch (const FileError&) {
        return false;
    }
    if (IsDeviceName(name) || name.rfind(L"\\\\.\\", 0) == 0)
        return true;
    THandle file(::CreateFileW(name.c_str(), 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.Valid() && ::GetFileType(file.Get()) != FILE_TYPE_DISK;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    try {
        const std::wstring first = WidePath(a), second = WidePath(b);
        if (Folded(FullNameOf(first)) == Folded(FullNameOf(second)))
            return true;
        return SameFile(IdentityOf(first), IdentityOf(second));
    } catch (const FileError&) {
        return false;
    }
}

void WriteFile(const std::string& path, std::string_view bytes,
               const std::vector<std::string>& keep) {
    const std::wstring name = WidePath(path);
    RefuseKeptFile(name, path, keep);
    // Twice at most: a file that someone makes between our look and our creating it is then
    // an existing one.
    for (int look = 0; look < 2; ++look) {
        THandle file(OpenForWriting(name, OPEN_EXISTING));
        if (file.Valid()) {
            WriteExisting(file, name, path, bytes);
            return;
        }
        const DWORD error = ::GetLastError();
        if (IsFolder(name))
            throw FileError("Cannot open", path, "is a folder");
        if (error != ERROR_FILE_NOT_FOUND)
            throw SystemError(RefusesWriting(error) ? "Cannot write" : "Cannot open", path, error);
        if (CreateNew(name, path, bytes))
            return;
    }
    throw SystemError("Cannot open", path, ERROR_FILE_EXISTS);
}

} // namespace quorvane
