// Running the application's message loop in a test, to see whether the program ends by itself.
#pragma once

#include <functional>
#include <vector>

namespace quorvane::test {

// Runs `steps` one after another inside the application's message loop, then tells the loop to
// end unless something already has. Returns whether the program ended by itself, before the
// steps were through. A guard ends a loop that nothing ends, so that a fault fails the test
// instead of hanging it.
bool EndsByItself(const std::vector<std::function<void()>>& steps);

} // namespace quorvane::test
