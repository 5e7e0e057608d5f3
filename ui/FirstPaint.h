// Work that neither the first sight of a window nor the answer to a first click on it need wait
// for: run from the event loop a moment (SettleTime) after the window has first been painted.
#pragma once

#include <chrono>
#include <functional>

class QWidget;

namespace quorvane::ui {

// Long enough that a click on the window as it appears is answered, and its result drawn,
// first; short enough that the work (the window icon, say) is done before anyone looks for it.
inline constexpr std::chrono::milliseconds SettleTime{100};

void AfterFirstPaint(QWidget* window, std::function<void()> work);

} // namespace quorvane::ui
