// Work put off until a window is first painted: it waits for the paint, and then the settling
// time, and runs once, however often the window is painted again. Where nothing may run, the
// test waits for a timer of the settling time started after the last paint, not for a time
// of its own.
#include "tests/ui/TestMain.h"

#include "ui/FirstPaint.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

using quorvane::ui::AfterFirstPaint;
using quorvane::ui::SettleTime;

namespace {

// Waits until a timer of the settling time, started now, has fired; false when it has not
// within 5 s. Qt fires the timers of a thread in the order of their deadlines, so by then
// every timer of the settling time started before has fired too: work that the watch would
// wrongly have put off before this call has run.
bool SettlingTimeFromNowHasPassed() {
    QObject context;
    bool fired = false;
    QTimer::singleShot(SettleTime, &context, [&fired] { fired = true; });
    return QTest::qWaitFor([&fired] { return fired; }, 5000);
}

} // namespace

class FirstPaint : public QObject {
    Q_OBJECT

private slots:
    void RunsOnceAfterThePaintAndTheSettlingTime() {
        QWidget window;
        window.resize(200, 100);
        int runs = 0;
        int paints = 0;
        QElapsedTimer sincePaint;
        qint64 waited = -1;
        struct TPaintSeen : QObject {
            int* paints;
            QElapsedTimer* since;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint && (*paints)++ == 0)
                    since->start();
                return false;
            }
        } seen;
        seen.paints = &paints;
        seen.since = &sincePaint;
        AfterFirstPaint(&window, [&] {
            ++runs;
            waited = sincePaint.isValid() ? sincePaint.elapsed() : -1;
        });
        // Installed last, so that it sees the paint first.
        window.installEventFilter(&seen);

        // Nothing runs for a window that is not painted, not even once its time would be up.
        QVERIFY(SettlingTimeFromNowHasPassed());
        QCOMPARE(runs, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QVERIFY(paints > 0);
        // Not in the paint's own turn of the event loop: a click on the new window comes first.
        QVERIFY2(waited >= SettleTime.count(), qPrintable(QString::number(waited)));

        // Painted again, once from the event loop and once at once: still the one run.
        const int paintsBefore = paints;
        window.update();
        QTRY_VERIFY(paints > paintsBefore);
        window.repaint();
        QVERIFY(paints > paintsBefore + 1);
        QVERIFY(SettlingTimeFromNowHasPassed());
        QCOMPARE(runs, 1);
    }

    void NothingRunsForAWindowGoneBeforeItsTime() {
        int runs = 0;
        {
            QWidget window;
            AfterFirstPaint(&window, [&] { ++runs; });
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.repaint();
        }
        QVERIFY(SettlingTimeFromNowHasPassed());
        QCOMPARE(runs, 0);
    }
};
QUORVANE_TEST_CLASS(FirstPaint)

#include "FirstPaintTest.moc"
