#include "header/GnuDefinitionsFile.h"

namespace quorvane {

std::string GnuHeaderFileText(std::string_view headerFileName, const TGnuDefinitions& definitions) {
    std::string text = "; The definitions of " + std::string(headerFileName) +
                       " for the GNU assembler: its defines, then its equates and registers\n;\n";
    for (const std::string& line : definitions)
        text += line + '\n';
    return text;
}

} // namespace quorvane
