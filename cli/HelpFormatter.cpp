#include "cli/HelpFormatter.h"

#include <sstream>

namespace quorvane::cli {

namespace {

constexpr std::size_t TextColumn = 29; // where an option's text starts, counted from 0
constexpr std::size_t LineWidth = 80;

// "  -I, --include-dir DIR", "      --header FILE", "      --list-types [FAMILY]": the short
// form where there is one, and the value's name, in brackets where the value may be left out.
std::string EntryName(const CLI::Option& option) {
    const std::vector<std::string>& shorts = option.get_snames();
    const std::vector<std::string>& longs = option.get_lnames();
    std::string name = shorts.empty() ? "      " : "  -" + shorts.front();
    if (!longs.empty())
        name += (shorts.empty() ? "--" : ", --") + longs.front();
    if (option.get_expected_max() == 0)
        return name; // a flag
    const std::string value = option.get_type_name();
    return name + (option.get_expected_min() == 0 ? " [" + value + "]" : " " + value);
}

// The words of `text` in lines that start at TextColumn and end by LineWidth, the first one
// after `name`, or below it where the name reaches the text's column.
std::string Entry(const std::string& name, const std::string& text) {
    std::string out = name;
    std::size_t column = name.size();
    if (column + 2 > TextColumn) {
        out += '\n';
        column = 0;
    }
    std::istringstream words(text);
    bool lineStart = true;
    for (std::string word; words >> word;) {
        if (!lineStart && column + 1 + word.size() > LineWidth) {
            out += '\n';
            column = 0;
            lineStart = true;
        }
        if (lineStart) {
            out.append(TextColumn - column, ' ');
            column = TextColumn;
        } else {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineStart = false;
    }
    return out + '\n';
}

} // namespace

std::string THelpFormatter::make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const {
    std::string out = app->get_description();
    for (const std::string& group : app->get_groups()) {
        const std::vector<const CLI::Option*> options = app->get_options(
            [&](const CLI::Option* option) { return option->get_group() == group; });
        if (group.empty() || options.empty())
            continue;
        out += '\n' + group + ":\n";
        for (const CLI::Option* option : options)
            out += make_option(option, false);
    }
    return out + '\n' + app->get_footer();
}

std::string THelpFormatter::make_option(const CLI::Option* option, bool) const {
    return Entry(EntryName(*option), option->get_description());
}

} // namespace quorvane::cli
