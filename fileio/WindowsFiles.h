// What the Windows side of the file layer shares: names in UTF-16 for the system's wide calls
// (a path arrives as UTF-8, the code page that the tool's manifest asks for), the system's
// reason in UTF-8 for a FileError, and a handle that closes itself.
#pragma once

#include "fileio/FileError.h"

#include <string>

#include <windows.h>

namespace quorvane {

// Slashes become backslashes. Raises FileError "Cannot open" for a name that is not UTF-8.
std::wstring WidePath(const std::string& path);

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
    // The close's own result: the last chance for the system to report a failed write.
    bool Close() {
        const bool closed = ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

} // namespace quorvane
