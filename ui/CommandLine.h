// The window program's command line, declared once: --help and --version, answered on the
// terminal without a display, and one optional device header to read as the window opens.
// Qt's own options (-platform, -style, ...) are the application object's, which takes them out
// before the parser sees the rest.
#pragma once

#include <QString>

#include <optional>

namespace quorvane::ui {

// Whether the arguments, before any "--", ask for the help or the version.
bool AsksHelpOrVersion(int argc, const char* const* argv);

// Prints the help or the version, the program named "quorvane" and at `version`, on a
// QCoreApplication of its own; returns the exit status.
int AnswerHelpOrVersion(int& argc, char** argv, const char* version);

// The header that the command line names for the start: nothing for none, or the error text
// of a command line that the program cannot take.
struct TStartArguments {
    std::optional<QString> Header;
    QString Error;
};
// From the arguments of the application object, which has taken out Qt's own.
TStartArguments ParseStartArguments();

} // namespace quorvane::ui
