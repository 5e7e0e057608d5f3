// What a piece of the tool writes to standard error, caught in the test.
#pragma once

#include <functional>
#include <iostream>
#include <sstream>
#include <string>

namespace quorvane::test {

// Runs `body` with std::cerr going to a string, which it returns; std::cerr is given back
// however `body` ends.
inline std::string StandardErrorOf(const std::function<void()>& body) {
    std::ostringstream captured;
    struct TRestore {
        std::streambuf* Saved;
        ~TRestore() { std::cerr.rdbuf(Saved); }
    } restore{std::cerr.rdbuf(captured.rdbuf())};
    body();
    return captured.str();
}

} // namespace quorvane::test
