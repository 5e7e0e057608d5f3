// The header's definitions in the GNU assembler's syntax, for devices whose GNU toolchain has no
// header of its own: each "#define NAME VALUE" and ".equ NAME = VALUE" line of the "*def.inc"
// becomes ".equ NAME, VALUE", the defines first, since an equate may divide by a name that the
// header defines only further down; each ".def NAME = REGISTER" becomes a "#define", as the frame
// is preprocessed. Hexadecimal numbers written "$3F" become "0x3F". Comments, conditionals,
// pragmas and the ".device" line are left out. The lines are read with the scanner's line rules.
#pragma once

#include "header/TextFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

using TGnuDefinitions = std::vector<std::string>;

// The definitions of a whole text held in memory.
TGnuDefinitions GnuDefinitionsOfText(std::string_view text);

// The definitions of the file at `path`; raises FileError as the scanner does.
TGnuDefinitions ReadGnuDefinitions(const std::string& path, TFileKinds kinds);

} // namespace quorvane
