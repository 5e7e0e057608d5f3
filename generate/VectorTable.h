// The slots of the frame's vector table where the device's source names its vectors: one slot a
// vector, each naming the vectors at its address.
#pragma once

#include "device/Device.h"
#include "generate/FramePlan.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// A source's text as a comment of the frame: without control characters, "/*" and "*/", and
// trailing backslashes, any of which would end the comment early or carry it into the next line
// for avra or the C preprocessor; trimmed of blanks.
std::string CommentText(std::string_view text);

// The slots of vectors 1 to N of the source's own table: each names the vectors whose address
// is n * W, and gives the first one's caption.
std::vector<TVectorSlot> VectorSlotsOf(const TDeviceVectors& vectors);

} // namespace quorvane
