#include "avrlibc/ProgramRun.h"

#include "fileio/FileError.h"

namespace quorvane {

// The Windows build reads devices from assembler headers only: avr-libc's facts come from
// Debian's avr-gcc, which it does not run.
TProgramRun RunProgram(const std::vector<std::string>& arguments, const std::string&) {
    throw FileError("Cannot run", arguments.at(0), "avr-libc devices need avr-gcc");
}

} // namespace quorvane
