// The frame for the GNU assembler, as a ".S" file that avr-gcc preprocesses and assembles: the
// plan's decisions in GNU syntax, with the same sections, banners and settings as the avrasm
// frame. Its first line names the command that builds it. It includes <avr/io.h>, whose I/O
// registers "out" takes through _SFR_IO_ADDR(), or the header's own definitions in GNU form; the
// register name is a preprocessor define; the vectors stand in the ".vectors" section, which
// the linker places at address 0, and the code in ".text" after them. GNU labels are
// case-sensitive, so the loop jumps to "Loop".
#pragma once

#include "generate/FramePlan.h"
#include "generate/GnuTarget.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// `source` is the frame's own file name, which the build command names.
std::vector<std::string> WriteGnuFrame(const TFramePlan& plan, const TGnuTarget& target,
                                       std::string_view source);

} // namespace quorvane
