#include "fileio/FileError.h"

#include <cstring>

namespace quorvane {

FileError::FileError(const std::string& action, const std::string& path, int error)
    : FileError(action, path, std::string(std::strerror(error))) {}

FileError::FileError(const std::string& action, const std::string& path, const std::string& reason)
    : std::runtime_error(action + " \"" + path + "\": " + reason) {}

FileError FileError::Unusable(const std::string& path, const std::string& reason) {
    return FileError(path + ": " + reason);
}

FileError FileError::Continued(const FileError& error, const std::string& more) {
    return FileError(error.what() + more);
}

FileError::FileError(const std::string& message) : std::runtime_error(message) {}

} // namespace quorvane
