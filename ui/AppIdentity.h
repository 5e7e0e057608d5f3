// How the desktop knows the window program: by the id of its desktop entry, with which docks and
// Wayland compositors match its windows, and by its icon.
#pragma once

#include <QIcon>

namespace quorvane::ui {

inline constexpr const char* DesktopId = "org.quorvane.Quorvane";

// The icon theme's icon of that id, as the package installs it; where the theme has none (the
// program run from its build folder, say), the icon built into the program, at 48 and 256
// pixels.
QIcon ApplicationIcon();

// Names the desktop entry; called once the application object exists and before any window is
// made, so that a Wayland compositor learns the id with the first window.
void NameApplication();
// Gives every window the icon, whenever it suits: the program gives it a moment after its main
// window is first painted, since the theme's lookup and the decoding of the built-in pictures
// would delay that paint and the answer to a first click.
void GiveApplicationIcon();

} // namespace quorvane::ui
