// An assembled program as the simulator's flash sees it: the bytes of its code from address 0,
// read from Intel HEX (avra's output) or from an ELF file (the GNU toolchain's). Both programs
// of the frame's two syntaxes thus run through the same loader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane::sim {

// The flash bytes of the image at `path`, from address 0 to its last byte; bytes that the image
// does not give are 0xFF, as erased flash is. Throws FileError naming the file and the reason.
std::vector<std::uint8_t> ReadFirmwareImage(const std::string& path);

} // namespace quorvane::sim
