// The command-line tool's options: declared once, with CLI11, and both the parse and --help are
// made from those declarations (cli/Options.cpp). A parse fills one plain record, which Run
// then carries out with the same core calls, in the same order, as the window.
#pragma once

#include "generate/FrameNotes.h"
#include "generate/Settings.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace quorvane::cli {

// A wrong command line; the tool prints it with a hint and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One header to read: a file by its path, a device type whose header is searched for, or
// standard input ("--header -").
struct THeaderSource {
    enum class TKind { File, Device, StandardInput } Kind = TKind::File;
    std::string Value; // the path or the type name; empty for standard input
};

struct TCliOptions {
    std::vector<THeaderSource> Sources;   // read in command-line order
    std::vector<std::string> IncludeDirs; // DefaultHeaderFolder when none is given
    TFrameOptions Frame;                  // the output pins too
    std::string OutputPath;               // empty: standard output, as "-o -" asks
    std::string ProjectDir;               // a project folder in place of -o; empty: none
    bool Force = false;                   // the project's files are replaced where they exist
    bool ListTypes = false;
    std::string ListFamily; // a family's prefix; empty for every type
    bool ListDevices = false;
    bool ShowHelp = false;
    bool ShowVersion = false;
    bool Quiet = false; // no notes on standard error
};

// How the tool's notes name its options that take the other vector table.
inline const TNoteWords ToolNoteWords{"--vectors table", "--vectors header"};

// Raises UsageError for a command line that the options do not describe.
TCliOptions ParseArguments(const std::vector<std::string>& args);

std::string HelpText();

} // namespace quorvane::cli
