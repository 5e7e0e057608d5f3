#include "fileio/FileError.h"

#include <cstring>

namespace quorvane {

FileError::FileError(const std::string& action, const std::string& path, int error)
    : FileError(action, path, std::string(std::strerror(error))) {}

FileError::FileError(const std::string& action, const std::string& path, const std::string& reason)
    : std::runtime_error(action + " \"" + path + "\": " + reason) {}

} // namespace quorvane
