// What the Windows side of the file layer shares: names in UTF-16 for the system's wide calls
// (a path arrives as UTF-8, the code page that the tool's manifest asks for), the system's
// reason in UTF-8 for a FileError, and a handle that closes itself.
#pragma once

#include "fileio/FileError.h"

#include <string>
#include <string_view>

#include <windows.h>

namespace quorvane {

// Slashes become backslashes. Raises FileError "Cannot open" for a name that is not UTF-8.
std::wstring WidePath(const std::string& path);

// A wide name in UTF-8, for a message.
std::string Utf8(const std::wstring& text);

// FormatMessageW's text for `error`, without its line end and final full stop.
std::string SystemReason(DWORD error);

inline FileError SystemError(const std::string& action, const std::string& path, DWORD error) {
    return FileError(action, path, SystemReason(error));
}

// True for a name that the system reports as a folder.
bool IsFolder(const std::wstring& name);

class THandle {
public:
    explicit THandle(HANDLE handle) : handle_(handle) {}
    ~THandle() {
        if (Valid())
            ::CloseHandle(handle_);
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;

    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Reset(HANDLE handle) {
        if (Valid())
            ::CloseHandle(handle_);
        handle_ = handle;
    }
    HANDLE Get() const { return handle_; }
    // The handle is someone else's to close now.
    HANDLE Release() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }
    // The close's own result: the last chance for the system to report a failed write.
    bool Close() {
        const bool closed = ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

// The error of the first failed write (ERROR_DISK_FULL for a write that takes nothing), or
// ERROR_SUCCESS once every byte is out.
DWORD WriteAll(HANDLE handle, std::string_view bytes);

// Written, flushed to the disk and closed; the error of the first step that failed.
DWORD WriteFlushClose(THandle& file, std::string_view bytes);

// Others may read a file while it is written, no one else may write it.
HANDLE OpenForWriting(const std::wstring& name, DWORD disposition);

// The folder part of `name`, with its separator ("" for a name in the current folder).
std::wstring FolderOf(const std::wstring& name);

} // namespace quorvane
