// Reading one "*def.inc" header into the generation settings and the port table. The window's
// header prompt and the command-line tool call it with the chosen path; the window then shows
// the results.
#pragma once

#include "generate/Settings.h"

#include <string>

namespace quorvane {

// Clears the port table, sets HeaderFileName and clears HasSPL, HasSPH and the vector equates
// (HeaderVectors), then streams the file through the line rules and sets TypeKnown from the
// device type table. A file that cannot be opened or read raises FileError; what had been stored
// by then stays (so the port table and the vector list are empty), and TypeKnown is left as it
// was.
//
// The window reads on its one thread (OnePass). The command-line tool may take a large regular
// file (32 MiB or more) in up to four parts at once, one thread a part (PartsAtOnce); the results
// are those of one pass.
enum class TScanMode { OnePass, PartsAtOnce };
void ReadHeaderFile(const std::string& path, TGenerationSettings& settings,
                    TScanMode mode = TScanMode::OnePass);

} // namespace quorvane
