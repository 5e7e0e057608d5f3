// The one error type of the core: a file that cannot be opened, read, written or found. Its
// message is ready to show: it names the file and gives the reason, the system's where it has
// one.
#pragma once

#include <stdexcept>
#include <string>

namespace quorvane {

class FileError : public std::runtime_error {
public:
    // `action` is "Cannot open", "Cannot read", "Cannot write" and the like; `error` an errno.
    FileError(const std::string& action, const std::string& path, int error);
    // For reasons that no errno says, or that say more than one does: "not a regular file",
    // or the system's reason with what it left of the file.
    FileError(const std::string& action, const std::string& path, const std::string& reason);
    // A file that was read but cannot serve: "PATH: not a device header (no .DEVICE line)".
    static FileError Unusable(const std::string& path, const std::string& reason);
    // The same error, with what came of it: "…: No space left on device; the file is as it was".
    static FileError Continued(const FileError& error, const std::string& more);

private:
    explicit FileError(const std::string& message);
};

} // namespace quorvane
