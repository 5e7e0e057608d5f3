// The main window on the screen that the process runs on (CTest runs it on 1366 x 768 and
// 1600 x 1000 screens at QT_SCALE_FACTOR 1, 1.25, 1.5 and 2, offscreen and under a window
// manager on Xvfb): it opens within the screen's room, the frame included, every button inside
// the window and the screen; at its least size every control is still whole, the text box a few
// lines high; and at 100 % on a screen with the room it has its designed outer size.
#include "tests/ui/TestMain.h"
#include "tests/ui/WindowFixture.h"

#include "ui/Controls.h"
#include "ui/Layout.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

using quorvane::test::TWindowFixture;

namespace {

QRect OnScreen(const QWidget* control) {
    return {control->mapToGlobal(QPoint(0, 0)), control->size()};
}

// Every visible control within its parent, and every button within the window and `room`.
QStringList Faults(QWidget* form, const QRect& room) {
    QStringList faults;
    for (QWidget* control : form->findChildren<QWidget*>(QRegularExpression("^[A-Z]"))) {
        if (!control->isVisibleTo(form) || control->isWindow())
            continue;
        if (!control->parentWidget()->rect().contains(control->geometry()))
            faults << control->objectName() + " lies outside its parent";
        if (qobject_cast<QAbstractButton*>(control) && !room.contains(OnScreen(control)))
            faults << control->objectName() + " lies outside the screen";
    }
    return faults;
}

} // namespace

class ScreenFit : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    void OpensWithinTheScreenWithEveryButtonOnIt() {
        QWidget* form = window_.Form();
        const QRect room = form->screen()->availableGeometry();
        // A window manager frames the window a moment after it is shown.
        QTRY_VERIFY2(room.contains(form->frameGeometry()),
                     qPrintable(QString("the window at %1,%2 %3x%4 in %5x%6")
                                    .arg(form->frameGeometry().x())
                                    .arg(form->frameGeometry().y())
                                    .arg(form->frameGeometry().width())
                                    .arg(form->frameGeometry().height())
                                    .arg(room.width())
                                    .arg(room.height())));
        const QStringList faults = Faults(form, room);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        // At 100 % the designed outer size, where the screen has the room for it.
        const QSize designed(647, 739);
        const bool atHundred = form->devicePixelRatioF() == 1.0 &&
                               quorvane::ui::TLayoutScale(form->font()).Factor() == 1.0;
        if (atHundred && room.height() >= designed.height())
            QTRY_COMPARE(form->frameGeometry().size(), designed);
    }

    void LeastSizeKeepsEveryControlWhole() {
        QWidget* form = window_.Form();
        const QRect room = form->screen()->availableGeometry();
        // The least size fits the screen, frame and all.
        const QSize frame = form->frameGeometry().size() - form->size();
        QVERIFY2(form->minimumHeight() + frame.height() <= room.height() &&
                     form->minimumWidth() + frame.width() <= room.width(),
                 qPrintable(QString("least %1x%2 in %3x%4")
                                .arg(form->minimumWidth())
                                .arg(form->minimumHeight())
                                .arg(room.width())
                                .arg(room.height())));
        form->resize(1, 1);
        QTRY_COMPARE(form->size(), form->minimumSize());
        form->move(room.topLeft());
        QTRY_VERIFY(room.contains(form->frameGeometry()));
        const QStringList faults = Faults(form, room);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        auto* box = window_.Find<QPlainTextEdit>("Memo1");
        QVERIFY(box->viewport()->height() >= 3 * box->fontMetrics().lineSpacing());
        // The notes line stands whole between the text box and the buttons.
        auto* notes = window_.Find<QPlainTextEdit>("Memo2");
        QVERIFY(notes->geometry().top() >= box->geometry().bottom());
        QVERIFY(notes->geometry().bottom() < window_.Find<QWidget>("Button1")->geometry().top());
    }
};
QUORVANE_TEST_CLASS(ScreenFit)

#include "ScreenFitTest.moc"
