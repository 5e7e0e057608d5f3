// Paths between the tool's text and std::filesystem. The tool's text is UTF-8 (on Windows too,
// by its manifest), while std::filesystem reads a narrow string in a code page of its own on
// Windows: through char8_t the name is UTF-8 on every platform.
#pragma once

#include <filesystem>
#include <string>

namespace quorvane {

inline std::filesystem::path PathOf(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string TextOf(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace quorvane
