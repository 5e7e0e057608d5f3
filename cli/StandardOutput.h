// The frame, the help and the lists on standard output, where a failed write (a full disk, a
// closed pipe) must end the tool with a message like any other file's.
#pragma once

#include <string_view>

namespace quorvane::cli {

// Raises FileError for "standard output" with the system's reason.
void WriteStandardOutput(std::string_view bytes);

} // namespace quorvane::cli
