// A small text file of the toolchain read whole: <avr/io.h>, a device's specs.
#pragma once

#include <string>

namespace quorvane {

// Raises FileError naming `path` where it cannot be opened or read.
std::string ReadWholeFile(const std::string& path);

} // namespace quorvane
