/*
 * Writes the bytes and flushes at once, because a buffered write may fail only when the buffer is
 * emptied.
 */
#include "cli/StandardOutput.h"

#include "fileio/FileError.h"

#include <cerrno>
#include <cstdio>

namespace quorvane::cli {

void WriteStandardOutput(std::string_view bytes) {
    // Cleared so that an older error code is not reported; EIO serves when none is set.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0)
        throw FileError("Cannot write", "standard output", errno != 0 ? errno : EIO);
}

} // namespace quorvane::cli
