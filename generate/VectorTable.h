// The slots of the frame's vector table where the device's source names its vectors: one slot a
// vector, each naming the vectors at its address.
#pragma once

#include "device/Device.h"
#include "generate/FramePlan.h"

#include <vector>

namespace quorvane {

// The slots of vectors 1 to N of the source's own table: each names the vectors whose address
// is n * W, and gives the first one's caption.
std::vector<TVectorSlot> VectorSlotsOf(const TDeviceVectors& vectors);

} // namespace quorvane
