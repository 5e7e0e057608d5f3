// The command-line tool's options: parsed from argv into one plain record, which Run then
// carries out with the same core calls, in the same order, as the window.
#pragma once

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

// One header to read: a file by its path, or a device type whose header is searched for.
struct THeaderSource {
    enum class TKind { File, Device } Kind = TKind::File;
    std::string Value;
};

struct TCliOptions {
    std::vector<THeaderSource> Sources; // read in command-line order
    std::vector<std::string> IncludeDirs;
    TFrameOptions Frame; // the output pins too
    std::string OutputPath; // empty: standard output
    bool ListTypes = false;
    std::string ListFamily;
    bool ShowHelp = false;
    bool ShowVersion = false;
    bool Quiet = false; // no notes on standard error
};

inline constexpr const char* DefaultIncludeDir = "/usr/share/avra";

TCliOptions ParseArguments(const std::vector<std::string>& args);

// Sets the pins of a list such as "B0,B1,A3,D5": a port letter (either case) and a pin 0 to 7.
void ParseOutputPins(const std::string& list, TOutputPins& pins);

const char* HelpText();

} // namespace quorvane::cli
