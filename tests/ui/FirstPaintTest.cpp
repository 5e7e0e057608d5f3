// Work put off until a window is first painted: it waits for the paint, and then the settling
// time, and runs once, however often the window is painted again.
#include "tests/ui/TestMain.h"

#include "ui/FirstPaint.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

using quorvane::ui::AfterFirstPaint;
using quorvane::ui::SettleTime;

class FirstPaint : public QObject {
    Q_OBJECT

private slots:
    void RunsOnceAfterThePaintAndTheSettlingTime() {
        QWidget window;
        window.resize(200, 100);
        int runs = 0;
        bool paintedBefore = false;
        QElapsedTimer sincePaint;
        qint64 waited = -1;
        struct TPaintSeen : QObject {
            bool* painted;
            QElapsedTimer* since;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint && !*painted) {
                    *painted = true;
                    since->start();
                }
                return false;
            }
        } seen;
        seen.painted = &paintedBefore;
        seen.since = &sincePaint;
        AfterFirstPaint(&window, [&] {
            ++runs;
            waited = sincePaint.isValid() ? sincePaint.elapsed() : -1;
        });
        // Installed last, so that it sees the paint first.
        window.installEventFilter(&seen);

        // Nothing runs for a window that is not painted.
        QTest::qWait(int(SettleTime.count()) * 2);
        QCOMPARE(runs, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintedBefore);
        // Not in the paint's own turn of the event loop: a click on the new window comes first.
        QVERIFY2(waited >= SettleTime.count(), qPrintable(QString::number(waited)));

        window.update();
        window.repaint();
        QTest::qWait(int(SettleTime.count()) * 2);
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
        QTest::qWait(int(SettleTime.count()) * 2);
        QCOMPARE(runs, 0);
    }
};
QUORVANE_TEST_CLASS(FirstPaint)

#include "FirstPaintTest.moc"
