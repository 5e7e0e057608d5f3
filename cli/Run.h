// What the command-line tool does once its options are parsed: the window's steps, in the
// window's order. The header sources are read in turn (cli/Sources.h); then the frame is built
// from the last one's facts and written, as "Update" does, and the notes follow on standard
// error.
#pragma once

#include "cli/Options.h"
#include "source/DeviceSource.h"

#include <functional>
#include <string>
#include <vector>

namespace quorvane::cli {

// What --version prints: the version, the copyright and the licence, in the GNU form.
std::string VersionText();

// The frame of the device in its file form; of the output pins asked for, those that the device
// has.
std::string MakeFrameText(const TSourcedDevice& read, const TCliOptions& options);

// Runs `body` and gives the tool's exit status: 0 when it returns, 2 for a UsageError, 1 for
// every other exception, whose message goes to standard error.
int ExitStatusOf(const std::function<void()>& body);

// Runs the tool; returns the exit status (0, 1 for a file error, 2 for a usage error).
int Run(const std::vector<std::string>& args);

} // namespace quorvane::cli
