// The window program: the main window, then the help window, hidden; then the message loop
// until the main window closes. The help window's closing only hides it (ui/HelpU.cpp), so the
// main window's alone ends the run, the help window open or not.
#include "ui/AppIdentity.h"
#include "ui/FirstPaint.h"
#include "ui/HelpU.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QThreadPool>

#include <memory>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Qt's painter hands large gradient fills, as on the scroll bars, to the global pool, whose
    // threads the first paint would start one per processor; the program has no other use for
    // the pool, and one thread paints the window sooner than a crowd that has to be started.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QApplication::setApplicationName("Quorvane");
    QApplication::setApplicationVersion(QUORVANE_VERSION);
    quorvane::ui::NameApplication();

    const auto mainWindow = std::make_unique<TForm1>();
    Form1 = mainWindow.get();
    const auto helpWindow = std::make_unique<TForm2>();
    Form2 = helpWindow.get();

    quorvane::ui::AfterFirstPaint(Form1, quorvane::ui::GiveApplicationIcon);
    Form1->show();
    const int result = QApplication::exec();
    Form2 = nullptr;
    Form1 = nullptr;
    return result;
}
