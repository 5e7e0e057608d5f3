#include "fileio/WindowsFiles.h"

#include <algorithm>
#include <climits>

namespace quorvane {

std::wstring WidePath(const std::string& path) {
    if (path.empty())
        return {};
    if (path.size() > INT_MAX)
        throw SystemError("Cannot open", path, ERROR_FILENAME_EXCED_RANGE);
    const int size = static_cast<int>(path.size());
    const int wide =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (wide <= 0)
        throw FileError("Cannot open", path, "the name is not UTF-8 text");
    std::wstring name(static_cast<std::size_t>(wide), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, name.data(), wide);
    // A slash is a separator as the backslash is, but not every call takes it (ReplaceFileW
    // under wine does not); a "\\?\" name is passed on as it is written.
    if (name.rfind(L"\\\\?\\", 0) != 0)
        std::replace(name.begin(), name.end(), L'/', L'\\');
    return name;
}

std::string SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = length != 0 ? std::wstring(text, length) : std::wstring();
    ::LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' ||
                               reason.back() == L' ' || reason.back() == L'.'))
        reason.pop_back();
    if (reason.empty())
        return "system error " + std::to_string(error);
    return Utf8(reason);
}

std::string Utf8(const std::wstring& text) {
    const int wide = static_cast<int>(text.size());
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

bool IsFolder(const std::wstring& name) {
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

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

} // namespace quorvane
