// A large header scanned in parts at once: the file is cut at line starts into a few parts, each
// part is scanned on a thread of its own into results of its own, and the results are merged in
// file order, so that they are what one scan from start to end gives: the last device and
// "SRAM_START" lines win, the port table fills in order of arrival, the vector list keeps file
// order, and a zero byte ends the text and drops the parts after it.
#pragma once

#include "generate/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvane {

// Scans the open file `fd` of `size` bytes in `parts` parts into `settings` and the port table.
// `path` names the file in a FileError ("Cannot read") when a read fails.
void ScanFileInParts(int fd, std::uint64_t size, const std::string& path,
                     TGenerationSettings& settings, std::size_t parts);

} // namespace quorvane
