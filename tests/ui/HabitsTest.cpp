// The window's small habits, as its platform has them: Enter clicks the focused push button,
// the register fields take texts of any length, and the type box's open list shows whole names.
#include "tests/ui/TestMain.h"
#include "tests/ui/WindowFixture.h"

#include "ui/Controls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>

using quorvane::test::TWindowFixture;
using quorvane::ui::TComboBox;
using quorvane::ui::TMemo;

class Keyboard : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    void EnterClicksTheFocusedPushButtonAndNothingElse_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("clicked"); // empty: no button
        for (const char* button : {"Button1", "Button2", "Button3", "Button4", "Button5"}) {
            QTest::addRow("Enter on %s", button) << button << int(Qt::Key_Return) << button;
            QTest::addRow("keypad Enter on %s", button) << button << int(Qt::Key_Enter) << button;
        }
        QTest::newRow("Enter on a check box") << "CheckBox1" << int(Qt::Key_Return) << "";
        QTest::newRow("Enter in the register field") << "Edit3" << int(Qt::Key_Return) << "";
        QTest::newRow("keypad Enter in the text box") << "Memo1" << int(Qt::Key_Enter) << "";
    }
    void EnterClicksTheFocusedPushButtonAndNothingElse() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, clicked);
        window_.Click("Button1"); // "Update" enables the output buttons
        // Every push button of both windows, each with its clicks counted.
        QList<QPushButton*> buttons = window_.Form()->findChildren<QPushButton*>();
        buttons += window_.Help()->findChildren<QPushButton*>();
        std::map<QString, std::unique_ptr<QSignalSpy>> clicks;
        for (QPushButton* button : buttons)
            clicks[button->objectName()] =
                std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
        const bool ticked = window_.Find<QCheckBox>("CheckBox1")->isChecked();
        window_.AnswerCancel(); // for "Write To File"

        window_.Form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.Form()));
        auto* target = window_.Find<QWidget>(focus.toLatin1());
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        const Qt::KeyboardModifiers keypad =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), keypad);

        for (const auto& [name, spy] : clicks)
            QCOMPARE(spy->count(), name == clicked ? 1 : 0);
        QCOMPARE(window_.Find<QCheckBox>("CheckBox1")->isChecked(), ticked);
        QCOMPARE(window_.PendingAnswers(), clicked == "Button3" ? 0 : 1);
    }
};
QUORVANE_TEST_CLASS(Keyboard)

class LongTexts : public QObject {
    Q_OBJECT
    TWindowFixture window_;

    // Pastes `text` into the field, replacing what it holds, as the user would.
    static void Paste(QWidget* field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    // A name of any length goes into the frame whole; a register text of any length is
    // refused whole, in the notes line.
    void RegisterFieldsTakeTextsOfAnyLength() {
        const QString name = QString(40000, u'n') + "END";
        const QString reg = QString(40000, u'r') + "END";
        Paste(window_.Find<QWidget>("Edit3"), name);
        window_.Click("Button1");
        const QString text = window_.Find<TMemo>("Memo1")->Text();
        QVERIFY(text.contains("\r\n.DEF " + name + " = R16 ; Multipurpose register\r\n"));
        Paste(window_.Find<TComboBox>("ComboBox1")->lineEdit(), reg);
        window_.Click("Button1");
        QCOMPARE(window_.Find<TMemo>("Memo1")->Text(), text);
        QVERIFY(window_.Find<QPlainTextEdit>("Memo2")->toPlainText().contains("\"" + reg + "\""));
    }

    void OpenTypeListShowsWholeNames() {
        auto* types = window_.Find<TComboBox>("ComboBox2");
        types->setFocus();
        QTest::keyClick(types, Qt::Key_F4);
        QAbstractItemView* list = types->view();
        QTRY_VERIFY(list->isVisible());
        int widest = 0;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            widest = std::max(widest, list->sizeHintForIndex(list->model()->index(row, 0)).width());
        // The viewport leaves out the frame and any scroll bar, so this is the width that the
        // names really have.
        QVERIFY2(list->viewport()->width() >= widest,
                 qPrintable(QString("the list shows %1 pixels of names %2 pixels wide")
                                .arg(list->viewport()->width())
                                .arg(widest)));
        QCOMPARE(list->textElideMode(), Qt::ElideNone);
        // Wider than the box where the names need it, and still on the screen.
        QVERIFY(list->window()->width() >= types->width());
        // Both rectangles are in global coordinates, so they compare directly.
        QVERIFY(types->screen()->availableGeometry().contains(list->window()->frameGeometry()));
        // Closes the popup and waits, so that cleanup does not meet an open list.
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
    }
};
QUORVANE_TEST_CLASS(LongTexts)

#include "HabitsTest.moc"
