#include "fileio/InputFile.h"

#include "fileio/WindowsFiles.h"

#include <algorithm>

namespace quorvane {

namespace {

HANDLE Open(const std::string& path, TFileKinds kinds) {
    const std::wstring name = WidePath(path);
    // Shared with every other opener, as a read on Linux locks nothing: an editor that holds
    // the header open may go on writing, renaming or deleting it.
    HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A folder cannot be opened as a file at all: its kind is told, not "access denied".
        if (IsFolder(name))
            throw FileError("Cannot read", path, "is a folder");
        throw SystemError("Cannot open", path, error);
    }
    // A console or a pipe is no regular file; the window reads regular files only.
    if (kinds == TFileKinds::RegularOnly && ::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        throw FileError("Cannot read", path, "not a regular file");
    }
    return handle;
}

HANDLE HandleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

TInputFile::TInputFile(const std::string& path, TFileKinds kinds)
    : path_(path), handle_(reinterpret_cast<std::intptr_t>(Open(path, kinds))) {}

TInputFile::~TInputFile() {
    ::CloseHandle(HandleOf(handle_));
}

std::size_t TInputFile::Read(char* data, std::size_t size) {
    DWORD got = 0;
    const auto ask = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (::ReadFile(HandleOf(handle_), data, ask, &got, nullptr))
        return got;
    const DWORD error = ::GetLastError();
    // The writer of a pipe has gone: the end of its text.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
        return 0;
    throw SystemError("Cannot read", path_, error);
}

} // namespace quorvane
