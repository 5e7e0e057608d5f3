// The notes that the tool writes on standard error after the frame, about its vector table:
// when the type table and the header disagree on the count, with the table's frame, and when a
// header names no vectors, with the header's. They change neither the frame nor the exit status.
#pragma once

#include "generate/Settings.h"

#include <string>
#include <vector>

namespace quorvane::cli {

// The notes for a frame built from `settings` and `options` after reading a header; each note
// is one line, without the tool's name or a line end.
std::vector<std::string> VectorNotes(const TGenerationSettings& settings,
                                     const TFrameOptions& options);

} // namespace quorvane::cli
