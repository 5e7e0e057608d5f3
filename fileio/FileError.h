// The one error type of the core: a file that cannot be opened, read or written. Its message is
// ready to show: it names the file and gives the system's reason.
#pragma once

#include <stdexcept>
#include <string>

namespace quorvane {

class FileError : public std::runtime_error {
public:
    // `action` is "Cannot open", "Cannot read", "Cannot write" and the like; `error` an errno.
    FileError(const std::string& action, const std::string& path, int error);
    // For reasons that come as text already (a toolkit's own error string).
    FileError(const std::string& action, const std::string& path, const std::string& reason);
};

} // namespace quorvane
