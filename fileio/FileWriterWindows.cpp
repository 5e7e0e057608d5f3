#include "fileio/FileWriter.h"

#include "fileio/StagedFilesWindows.h"
#include "fileio/WindowsFiles.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <vector>

namespace quorvane {

namespace {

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

std::unique_ptr<TStagedFile> StageFile(const std::string& path, std::string_view bytes,
                                       const std::vector<std::string>& keep) {
    const std::wstring name = WidePath(path);
    RefuseKeptFile(name, path, keep);
    THandle file(OpenForWriting(name, OPEN_EXISTING));
    if (!file.Valid()) {
        const DWORD error = ::GetLastError();
        if (IsFolder(name))
            throw FileError("Cannot open", path, "is a folder");
        if (error != ERROR_FILE_NOT_FOUND)
            throw SystemError(RefusesWriting(error) ? "Cannot write" : "Cannot open", path, error);
        return StageNewFile(name, path, bytes);
    }
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK)
        return StageStream(file.Release(), path, bytes);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file.Get(), &information))
        throw SystemError("Cannot write", path, ::GetLastError());
    // Windows refuses to open a read-only file for writing; told here too, because not every
    // system does (wine lets root open it), and an overwrite in place must never pass it by.
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        throw SystemError("Cannot write", path, ERROR_ACCESS_DENIED);
    // A file with more than one name is overwritten in place, so that every name keeps it.
    if (const std::wstring target = FinalName(file.Get());
        information.nNumberOfLinks == 1 && !target.empty()) {
        // Our handle would keep the replace from deleting the old file.
        file.Close();
        if (std::unique_ptr<TStagedFile> replacement = StageReplacement(target, path, bytes))
            return replacement;
    }
    // Read too where it may be, for the old bytes that a failed run writes back.
    file.Reset(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid())
        file.Reset(OpenForWriting(name, OPEN_EXISTING));
    if (!file.Valid())
        throw SystemError("Cannot write", path, ::GetLastError());
    return StageOverwrite(file.Release(), path, bytes);
}

} // namespace quorvane
