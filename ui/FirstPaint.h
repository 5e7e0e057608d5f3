// Work that the first sight of a window need not wait for: run once the window has been
// painted for the first time, from the event loop.
#pragma once

#include <functional>

class QWidget;

namespace quorvane::ui {

void AfterFirstPaint(QWidget* window, std::function<void()> work);

} // namespace quorvane::ui
