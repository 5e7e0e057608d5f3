// The notes that the tool writes on standard error after the frame. About its vector table:
// when the type table and the header disagree on the count, with the table's frame, and when the
// header names no vectors to take. About the output pins: a port or a pin asked for that the
// header's device lacks. About the register: one that ldi does not take. About a header from
// standard input: the file name that the frame includes, where the type table gives none. They
// change neither the frame nor the exit status.
#pragma once

#include "device/IntU.h"
#include "generate/Settings.h"
#include "header/Header.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvane::cli {

// The notes for the frame of `header`, `type` and `options`; each note is one line, without the
// tool's name or a line end.
std::vector<std::string> VectorNotes(const THeader& header, const std::optional<TAvr>& type,
                                     const TFrameOptions& options);
std::vector<std::string> PinNotes(const THeader& header, const TOutputPins& pins);
std::vector<std::string> RegisterNotes(const TFrameOptions& options);
std::vector<std::string> StandardInputNotes(const THeader& header);

} // namespace quorvane::cli
