// Running a program of the toolchain and taking what it prints: an argument vector goes in, as
// it stands, and no shell sees it. One source file per platform.
#pragma once

#include <string>
#include <vector>

namespace quorvane {

struct TProgramRun {
    int ExitCode = -1; // -1 where a signal ended the program
    std::string Out;
    std::string Err;
};

// Runs `arguments[0]`, found on PATH, with standard input from the null device, and waits for
// it. Where it cannot be started (not found, not executable), and on a platform where the
// reader runs no programs, raises FileError "Cannot run" naming the program, the reason and
// `remedy`, what the user can do about it.
TProgramRun RunProgram(const std::vector<std::string>& arguments, const std::string& remedy);

} // namespace quorvane
