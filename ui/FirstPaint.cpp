#include "ui/FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace quorvane::ui {

namespace {

class TFirstPaintWatch : public QObject {
public:
    TFirstPaintWatch(QWidget* window, std::function<void()> work)
        : QObject(window), work_(std::move(work)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Timed from the paint: its flush to the screen, and the input that the user's
            // first sight of the window brings, come first.
            QTimer::singleShot(SettleTime, parent(), [work = std::move(work_)] { work(); });
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> work_;
};

} // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> work) {
    new TFirstPaintWatch(window, std::move(work));
}

} // namespace quorvane::ui
