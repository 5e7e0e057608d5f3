// The lines of the frame's vector table, whichever table it comes from: one slot a vector,
// "\treti ; Int vector n" and what names it, with a "\tnop" after it where a slot is two words.
#pragma once

#include "generate/FramePlan.h"
#include "header/HeaderVectors.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

void AppendVectorSlot(std::vector<std::string>& lines, std::uint32_t n, std::string_view naming,
                      bool twoWords);

// The slots of vectors 1 to N of the header's own table: each names the equates whose value is
// n * W, and gives the first one's comment.
std::vector<TVectorSlot> HeaderVectorSlots(const THeaderVectors& vectors);

// The avrasm lines for vectors 1 to N of the header's own table: each names the equates whose
// value is n * W, and gives the first one's comment.
std::vector<std::string> HeaderVectorLines(const THeaderVectors& vectors);

} // namespace quorvane
