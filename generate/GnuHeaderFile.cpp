#include "generate/GnuHeaderFile.h"

#include "generate/Frame.h"

namespace quorvane {

std::string GnuHeaderFileText(std::string_view headerFileName, const TGnuDefinitions& definitions) {
    std::vector<std::string> lines;
    lines.reserve(definitions.size() + 2);
    lines.push_back("; The definitions of " + std::string(headerFileName) +
                    " for the GNU assembler: its defines, then its equates and registers");
    lines.push_back(";");
    lines.insert(lines.end(), definitions.begin(), definitions.end());
    return FileTextOf(lines, "\n");
}

} // namespace quorvane
