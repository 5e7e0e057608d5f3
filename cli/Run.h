// What the command-line tool does once its options are parsed: the window's steps, in the
// window's order. Each header source is read as the header field reads a file (a device name
// first picks the type, as the type box does, then reads that type's header); then the masks
// are built and the frame is written, as "Update" does.
#pragma once

#include "cli/Options.h"
#include "header/Header.h"

#include <functional>
#include <string>
#include <vector>

namespace quorvane::cli {

// The facts of the last header source, each source read in turn as the window reads it; the
// facts of a header belong to that header alone, so only the last one counts for the frame.
THeader ReadSources(const TCliOptions& options);

// The frame of those facts in its file form.
std::string MakeFrameText(const THeader& header, const TCliOptions& options);

// The path of `fileName` in the first folder that holds it; a name that differs only in letter
// case is taken when no folder holds the exact name. Raises FileError when none has it.
std::string FindHeaderFile(const std::string& fileName, const std::vector<std::string>& dirs);

// Runs `body` and gives the tool's exit status: 0 when it returns, 2 for a UsageError, 1 for
// every other exception, whose message goes to standard error.
int ExitStatusOf(const std::function<void()>& body);

// Runs the tool; returns the exit status (0, 1 for a file error, 2 for a usage error).
int Run(const std::vector<std::string>& args);

} // namespace quorvane::cli
