// A project folder: the frame as DIR/main.asm beside DIR/Makefile, which assembles, flashes and
// simulates it (generate/ProjectMakefile.h). The folder is made when it is missing; a file of
// either name that is there already is kept, and nothing is written, unless it is forced.
#pragma once

#include "generate/ProjectMakefile.h"

#include <string>
#include <vector>

namespace quorvane::cli {

// A file that the frame needs beside it, such as a GNU frame's header definitions.
struct TProjectFile {
    std::string Name;
    std::string Text;
};

// Writes the frame, the Makefile and the files `beside` through the one file writer. Raises
// FileError naming the file that exists (without `force`) or that cannot be written, or the
// folder that cannot be made.
// None of them may take the place of a file of `keep`, the headers read.
void WriteProject(const std::string& dir, const std::string& frameText, const TProjectFacts& facts,
                  bool force, const std::vector<TProjectFile>& beside = {},
                  const std::vector<std::string>& keep = {});

} // namespace quorvane::cli
