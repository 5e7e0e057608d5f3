// The layout of --help, made from the options' declarations: the app's description as it is
// written (the usage lines and what the tool does), each group of options under its name, one
// entry an option ("  -o, --output FILE" and its text from column 30, wrapped to fit 80
// columns), then the footer as it is written.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace quorvane::cli {

class THelpFormatter final : public CLI::Formatter {
public:
    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
    std::string make_option(const CLI::Option* option, bool isPositional) const override;
};

} // namespace quorvane::cli
