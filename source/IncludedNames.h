// The names that a frame's init routines write are those of the header that the frame includes.
// A GNU frame of a header's device that avr-libc knows includes <avr/io.h>, whose names differ
// from the header's in places (the ATtiny2313's WDTCR is avr-libc's WDTCSR): its routines take
// avr-libc's names and addresses, read through avr-gcc's preprocessor.
#pragma once

#include "generate/Settings.h"
#include "source/DeviceSource.h"

namespace quorvane {

// The device as the frame's routines see it. Raises FileError where avr-gcc cannot be run.
TDevice DeviceOfIncludedHeader(const TSourcedDevice& read, const TFrameOptions& options,
                               const TAvrGcc& gcc = {});

} // namespace quorvane
