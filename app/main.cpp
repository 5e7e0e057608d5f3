// The window program: the help window, hidden, and the main window that shows it; then the
// message loop until the main window closes. The help window's closing only hides it
// (ui/HelpWindow.cpp), so the main window's alone ends the run, the help window open or not.
#include "ui/AppIdentity.h"
#include "ui/CommandLine.h"
#include "ui/FirstPaint.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/NoDisplay.h"

#include <QApplication>
#include <QThreadPool>

#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    // Answered on the terminal, with no display needed.
    if (quorvane::ui::AsksHelpOrVersion(argc, argv))
        return quorvane::ui::AnswerHelpOrVersion(argc, argv, QUORVANE_VERSION);
    // Without a display: one line and exit status 1, not Qt's abort.
    std::optional<quorvane::ui::TNoDisplayWatch> noDisplay(std::in_place);
    QApplication application(argc, argv);
    noDisplay.reset();
    const quorvane::ui::TStartArguments start = quorvane::ui::ParseStartArguments();
    if (!start.Error.isEmpty()) {
        std::fprintf(stderr, "quorvane: %s\nTry 'quorvane --help'.\n", qPrintable(start.Error));
        return 2;
    }
    // Qt's painter hands large gradient fills, as on the scroll bars, to the global pool, whose
    // threads the first paint would start one per processor; the program has no other use for
    // the pool, and one thread paints the window sooner than a crowd that has to be started.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QApplication::setApplicationName("Quorvane");
    QApplication::setApplicationVersion(QUORVANE_VERSION);
    quorvane::ui::NameApplication();

    // The help window builds its controls only when first shown, so making it first costs the
    // start nothing, and the main window is handed the window that "Help me!" shows.
    THelpWindow helpWindow;
    TMainWindow mainWindow(helpWindow);
    quorvane::ui::AfterFirstPaint(&mainWindow, quorvane::ui::GiveApplicationIcon);
    mainWindow.show();
    // Once the loop runs, so that an error box stands over the window.
    if (start.Header)
        QMetaObject::invokeMethod(
            &mainWindow, [&] { mainWindow.ReadChosenHeader(*start.Header); }, Qt::QueuedConnection);
    return QApplication::exec();
}
