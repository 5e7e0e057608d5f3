// The programs that the avr-libc tests run, found on PATH as the reader finds avr-gcc: a test
// that needs one skips where it is missing, saying which.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace quorvane::test {

// The program's path on PATH, or an empty path.
inline std::filesystem::path FindOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path == nullptr ? "" : path;
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::filesystem::path candidate =
            std::filesystem::path(std::string(folders.substr(0, colon))) / std::string(program);
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        folders = colon == std::string_view::npos ? "" : folders.substr(colon + 1);
    }
    return {};
}

// Skips the test where `program` is not on PATH.
#define QUORVANE_NEEDS(program)                                                                    \
    if (::quorvane::test::FindOnPath(program).empty())                                             \
    GTEST_SKIP() << program << " is not installed (Debian packages gcc-avr, avr-libc, avra)"

} // namespace quorvane::test
