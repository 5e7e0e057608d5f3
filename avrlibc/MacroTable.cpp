/*
 * Turns the text of a macro dump into a map from names to macros. Each line that begins with
 * "#define " goes to Define, which cuts it into a name, an optional parameter list and a body;
 * SplitTokens tokenizes both the list and the body. A line whose name or parameter list cannot be
 * read adds nothing and is not reported.
 */
#include "avrlibc/MacroTable.h"

#include "avrlibc/TextLines.h"

namespace quorvane {

namespace {

constexpr std::string_view DefineWord = "#define ";

std::string_view TrimmedLeft(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The parameter list after a function-like macro's "(": names separated by commas, up to ")".
// Nothing where the list does not close.
std::optional<std::vector<std::string>> ParametersOf(std::string_view list, std::size_t& end) {
    const std::size_t close = list.find(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    // Counted from just after the "(", so the caller adds one for the "(" itself: for "F(x) x" the
    // list is "x) x", `end` is 2, and the body starts at offset 3 of "(x) x".
    end = close + 1;
    std::vector<std::string> parameters;
    for (const TToken& token : SplitTokens(list.substr(0, close))) {
        if (token.Text == ",")
            continue;
        if (token.Text == "." && !parameters.empty() && parameters.back().starts_with("."))
            parameters.back() += "."; // the three dots of "..." come as single punctuators
        else
            parameters.push_back(token.Text);
    }
    return parameters;
}

} // namespace

TMacroTable TMacroTable::Parse(std::string_view text) {
    TMacroTable table;
    ForEachLine(text, [&](std::string_view line) {
        if (line.starts_with(DefineWord))
            table.Define(line.substr(DefineWord.size()));
    });
    return table;
}

void TMacroTable::Define(std::string_view definition) {
    definition = TrimmedLeft(definition);
    std::size_t nameEnd = 0;
    while (nameEnd < definition.size() && IsIdentifierChar(definition[nameEnd]))
        ++nameEnd;
    // The length test comes first, since front() needs a non-empty text; the second test turns
    // away a name such as "1X".
    if (nameEnd == 0 || !IsIdentifierStart(definition.front()))
        return;
    TMacro macro;
    macro.Name = std::string(definition.substr(0, nameEnd));
    std::string_view rest = definition.substr(nameEnd);
    // A "(" right after the name, with no space between, makes a function-like macro.
    if (rest.starts_with("(")) {
        std::size_t listEnd = 0;
        macro.Parameters = ParametersOf(rest.substr(1), listEnd);
        if (!macro.Parameters)
            return;
        rest = rest.substr(1 + listEnd);
    }
    macro.Body = SplitTokens(rest);
    // A copy, because moving macro.Name into the key would leave the stored macro without its
    // name.
    std::string name = macro.Name;
    macros_.insert_or_assign(std::move(name), std::move(macro));
}

const TMacro* TMacroTable::Find(std::string_view name) const {
    const auto found = macros_.find(name);
    return found == macros_.end() ? nullptr : &found->second;
}

} // namespace quorvane
