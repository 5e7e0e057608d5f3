// Writing the frame where the command-line tool was told to: standard output, or a file that is
// replaced only once its new content is completely on disk.
#pragma once

#include <string>
#include <string_view>

namespace quorvane::cli {

// Writes to a temporary file in the target's folder and renames it over the target, so a
// failed write (disk full, no permission) leaves an existing file as it was. A target that
// exists and is not a regular file (a device, a pipe) is written directly, never replaced; a
// symbolic link stays a link and its target is replaced. Raises FileError naming `path`.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

void WriteStandardOutput(std::string_view bytes);

} // namespace quorvane::cli
