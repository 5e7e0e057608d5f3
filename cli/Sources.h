// Reading the header sources as the window reads them, each in turn: a file as the header
// field reads it; a device name first picks the type, as the type box does, then reads that
// type's header from the include folders; standard input as a file that has no name of its own.
#pragma once

#include "cli/Options.h"
#include "header/Header.h"

#include <string>
#include <vector>

namespace quorvane::cli {

// The facts of the last header source; the facts of a header belong to that header alone, so
// only the last one counts for the frame.
THeader ReadSources(const TCliOptions& options);

// The folder, as an absolute path, where the assembler finds the header of the last source: the
// folder of the file read, or of the type's header; for standard input the include folder that
// holds the file that the frame includes, else the first include folder.
std::string IncludeFolderOf(const TCliOptions& options, const THeader& header);

// The path of the last header source, which the header's definitions in GNU form are read from;
// empty for standard input, a pipe or a descriptor, which have been read already.
std::string LastHeaderPath(const TCliOptions& options);

// The paths of every header that the sources read, which no output may overwrite: a file as
// given, a device's header where the include folders hold it, and standard input as
// "/dev/stdin".
std::vector<std::string> HeaderPathsOf(const TCliOptions& options);

// The path of `fileName` in the first folder that holds it; a name that differs only in letter
// case is taken when no folder holds the exact name. Raises FileError when none has it.
std::string FindHeaderFile(const std::string& fileName, const std::vector<std::string>& dirs);

// Whether the source has no file name of its own for the frame's include line: standard input,
// and a path that names a pipe, a socket, a device or a descriptor (/dev/fd/63, as a shell's
// "<(...)" gives, or /dev/stdin). Such a header is named as standard input is.
bool HasNoFileName(const THeaderSource& source);

// The file name that the frame includes for a header read from standard input: the header file
// of the type that its device line finds, else the device name in lower case and "def.inc".
// Raises FileError for a header without a device line, whose frame could include nothing.
std::string StandardInputFileName(const THeader& header);

} // namespace quorvane::cli
