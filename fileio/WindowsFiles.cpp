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
    const int wide = static_cast<int>(reason.size());
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, reason.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, reason.data(), wide, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

bool IsFolder(const std::wstring& name) {
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace quorvane
