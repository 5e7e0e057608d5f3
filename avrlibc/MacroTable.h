// The macros that avr-gcc's preprocessor ends with for one device ("avr-gcc -E -dM"): each
// "#define NAME BODY" line, function-like ones with their parameters, the body already split
// into tokens. The reader asks the table for a device's registers, bits and vectors; the table
// is built once a read and only read after that.
#pragma once

#include "avrlibc/MacroTokens.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct TMacro {
    std::string Name;
    // The parameter names of a function-like macro ("..." stands for the variadic one); none
    // for an object-like macro.
    std::optional<std::vector<std::string>> Parameters;
    std::vector<TToken> Body;
};

class TMacroTable {
public:
    // The table of `text`, one "#define" line a line; other lines are ignored.
    static TMacroTable Parse(std::string_view text);

    // The macro `name`, or nullptr.
    const TMacro* Find(std::string_view name) const;
    bool Defines(std::string_view name) const { return Find(name) != nullptr; }

    // In name order.
    const std::map<std::string, TMacro, std::less<>>& All() const { return macros_; }

private:
    // Adds or replaces a definition: a line as "-dM" writes it, without "#define ". A later
    // definition of a name replaces the earlier, as "#define" after "#undef" does.
    void Define(std::string_view definition);

    std::map<std::string, TMacro, std::less<>> macros_;
};

} // namespace quorvane
