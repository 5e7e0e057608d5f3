#include "tests/ui/MessageLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace quorvane::test {

namespace {

// Sees the application being told to end, however that comes about.
class TQuitWatch : public QObject {
public:
    TQuitWatch() { qApp->installEventFilter(this); }
    ~TQuitWatch() override { qApp->removeEventFilter(this); }
    bool Seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        Seen = Seen || (watched == qApp && event->type() == QEvent::Quit);
        return false;
    }
};

} // namespace

bool EndsByItself(const std::vector<std::function<void()>>& steps) {
    TQuitWatch quit;
    for (const auto& step : steps)
        QTimer::singleShot(0, qApp, step);
    QTimer::singleShot(0, qApp, [&quit] {
        // Whatever the steps posted is handled before the loop is told to end here.
        QCoreApplication::sendPostedEvents();
        if (!quit.Seen)
            QCoreApplication::exit(1);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    const int result = QCoreApplication::exec();
    return quit.Seen && result == 0;
}

} // namespace quorvane::test
