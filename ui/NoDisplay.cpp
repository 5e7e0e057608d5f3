#include "ui/NoDisplay.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace quorvane::ui {

namespace {

// Qt's message handler is a plain function: the handler that was installed before the watch,
// which every other message goes to, lives here while a watch does.
QtMessageHandler passOn = nullptr;

bool AboutTheDisplay(const QString& message) {
    return message.contains(QLatin1String("could not connect to display")) ||
           message.contains(QLatin1String("Could not load the Qt platform plugin"));
}

void Watch(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", NoDisplayLine);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (AboutTheDisplay(message))
        return;
    if (passOn)
        passOn(type, context, message);
}

} // namespace

TNoDisplayWatch::TNoDisplayWatch() : previous_(qInstallMessageHandler(Watch)) {
    passOn = previous_;
}

TNoDisplayWatch::~TNoDisplayWatch() {
    qInstallMessageHandler(previous_);
    passOn = nullptr;
}

} // namespace quorvane::ui
