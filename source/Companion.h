// The file that a frame includes beside it, which a run writes with the frame: the header's
// definitions in GNU form, for a GNU frame of a device that avr-libc lacks, and the assembler
// header written from avr-libc's facts, for an avrasm frame of a device that avr-libc describes.
#pragma once

#include "generate/Frame.h"
#include "source/DeviceSource.h"

#include <optional>
#include <string>

namespace quorvane {

struct TCompanionFile {
    std::string Name; // a file name, without a folder
    std::string Text;
};

// The file name of the frame's companion; nothing for a frame that needs none.
std::optional<std::string> CompanionNameOf(const TFrame& frame, const TSourcedDevice& source);

// The companion itself; nothing for a frame that needs none, and for a header read from a
// stream, which cannot be read a second time. Raises FileError for a header that can no longer
// be read.
std::optional<TCompanionFile> CompanionOf(const TFrame& frame, const TSourcedDevice& source);

} // namespace quorvane
