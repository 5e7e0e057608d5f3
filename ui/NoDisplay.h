// Without a display, Qt ends the program from inside the application object's construction: it
// warns that it could not connect, advises reinstalling, and aborts (SIGABRT). While a
// TNoDisplayWatch lives, that end is one line on standard error instead, "quorvane: no display:
// ...", and exit status 1; Qt's two messages about the failed connection are dropped, and every
// other message goes on to where it went before.
#pragma once

#include <QtMessageHandler>

namespace quorvane::ui {

class TNoDisplayWatch {
public:
    TNoDisplayWatch();
    ~TNoDisplayWatch();
    TNoDisplayWatch(const TNoDisplayWatch&) = delete;
    TNoDisplayWatch& operator=(const TNoDisplayWatch&) = delete;

private:
    QtMessageHandler previous_;
};

// The line that the program ends with.
inline constexpr const char* NoDisplayLine =
    "quorvane: no display: start it from a desktop session, or under xvfb-run";

} // namespace quorvane::ui
