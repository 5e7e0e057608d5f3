// A window's designed outer size, its frame included. Where the platform draws no frame or
// cannot say how large it is, the designed size goes to the client area. On X11 the window
// manager tells a frame's size in the window's _NET_FRAME_EXTENTS property:
//   - where it answers _NET_REQUEST_FRAME_EXTENTS, a window of our own that is never mapped
//     asks before the real window is shown, and the client area is sized at once, so that the
//     window appears at its size;
//   - otherwise the window is sized once, when the property first comes as the window manager
//     frames the mapped window.
// The frame goes to the designed place, which Qt keeps for a window moved before it is shown.
// With `atLeast`, the client size that gives the designed outer size is also the window's least,
// which the window manager keeps the user's resizing to. `sized`, where given, learns each
// client size that the outer size gives, before the window takes it.
#pragma once

#include <QPoint>
#include <QSize>

#include <functional>

class QWidget;

namespace quorvane::ui {

using TClientSized = std::function<void(QSize client)>;

void PlaceWithOuterSize(QWidget* window, QPoint place, QSize outer, bool atLeast = false,
                        const TClientSized& sized = {});

} // namespace quorvane::ui
