// Reading the header sources as the window reads them, each in turn: a file as the header
// field reads it; a device name from the include folders, or from avr-libc where none holds
// its header (source/DeviceSource.h); standard input as a file that has no name of its own.
#pragma once

#include "cli/Options.h"
#include "header/Header.h"
#include "source/DeviceSource.h"

#include <string>
#include <vector>

namespace quorvane::cli {

// The device of the last header source; the facts of a source belong to it alone, so only the
// last one counts for the frame.
TSourcedDevice ReadSources(const TCliOptions& options);

// The folder, as an absolute path, where the assembler finds the header that the frame
// includes: the folder of the file read, or of the device's header; for standard input the
// include folder that holds the file that the frame includes, else the first include folder;
// for a device of avr-libc, whose header the tool writes beside the frame, the folder `beside`.
std::string IncludeFolderOf(const TCliOptions& options, const TSourcedDevice& read,
                            const std::string& beside);

// The paths of every header that the sources read, which no output may overwrite: a file as
// given, a device's header where the include folders hold it, and standard input as
// "/dev/stdin".
std::vector<std::string> HeaderPathsOf(const TCliOptions& options);

// Whether the source has no file name of its own for the frame's include line: standard input,
// and a path that names a pipe, a socket, a device or a descriptor (/dev/fd/63, as a shell's
// "<(...)" gives, or /dev/stdin). Such a header is named as standard input is.
bool HasNoFileName(const THeaderSource& source);

// The file name that the frame includes for a header read from standard input: the header file
// of the type that its device line finds, else the device name in lower case and "def.inc".
// Raises FileError for a header without a device line, whose frame could include nothing.
std::string StandardInputFileName(const THeader& header);

} // namespace quorvane::cli
