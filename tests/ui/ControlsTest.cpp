// The toolkit layer's promises, driven with real key and mouse events: the header field's
// change and click events, the type box's completion and select event, the family buttons'
// click, the text box's CR LF text, and the file dialogs' settings as Qt's own dialog shows
// them.
#include "tests/ui/TestMain.h"

#include "ui/Controls.h"
#include "ui/FileDialogs.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using quorvane::ui::TComboBox;
using quorvane::ui::TEdit;
using quorvane::ui::TFileDialog;
using quorvane::ui::TMemo;
using quorvane::ui::TRadioButton;

namespace {

// The order matters. Completion takes the first item that begins with the typed text, so "a" gives
// AT90S1200 and "atm" gives ATMEGA8, not ATMEGA8515 or ATMEGA16. Tests also name rows by number,
// such as 3 for ATMEGA16, so a new type changes their expected values unless it goes at the end
// and starts no typed text sooner.
const QStringList Types{"AT90S1200", "ATMEGA8", "ATMEGA8515", "ATMEGA16", "ATTINY13"};
// R16 comes first for "R" and R20 first for "R2", which gives the register row below its two
// select events.
const QStringList Registers{"R16", "R17", "R18", "R19", "R20", "R21", "R22", "R23"};

// Runs `check` on the file dialog once Qt has shown it, from inside its modal loop.
void WhenDialogShown(std::function<void(QFileDialog*)> check) {
    // Call this before Execute, which blocks until the dialog closes. The timer is on the heap
    // because this function returns before the modal loop runs; the loop's own event handling then
    // fires it every 10 ms.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, check] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal widget is open and when the open one is another
        // kind of widget, so polling simply goes on in either case.
        if (!dialog || !dialog->isVisible())
            return;
        // The timer is retired before the check runs, because a check may process events itself,
        // and another timeout would then start the same check a second time. Deletion is deferred
        // since the timer is still sending its signal here.
        poll->deleteLater();
        poll->stop();
        check(dialog);
    });
    poll->start();
}

// The first value of a file dialog's detail view that its column cuts short ("m2560def.inc,
// column 1: 1,023.98 KiB needs 74, has 63"), or nothing when every value shows whole.
QString CutDetail(const QTreeView* view) {
    // Rows are counted under the view's root index, which is the folder on show; the model itself
    // holds the wider file tree.
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        // Column 0, the file's name, is left out of the measurement and only labels the report.
        for (int column = 1; column < view->header()->count(); ++column) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            // The hint is the width the value wants when drawn in full, the visual rectangle the
            // width its column gives it. Equal widths count as whole.
            const int needed = view->sizeHintForIndex(index).width();
            const int has = view->visualRect(index).width();
            if (needed > has)
                return QString("%1, column %2: %3 needs %4, has %5")
                    .arg(model->index(row, 0, view->rootIndex()).data().toString())
                    .arg(column)
                    .arg(index.data().toString())
                    .arg(needed)
                    .arg(has);
        }
    }
    // A folder with no rows listed yet also gives this empty result, so a caller must check the
    // number of rows as well.
    return {};
}

} // namespace

class HeaderField : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    // A Qt child of window_, which deletes it in cleanup; init makes a new one for the next test.
    TEdit* edit_ = nullptr;

private slots:
    // The field gets its "abc" before a test attaches a spy, so this first change is never among
    // the counted ones.
    void init() {
        window_ = std::make_unique<QWidget>();
        edit_ = new TEdit(window_.get());
        edit_->setGeometry(10, 10, 200, 21);
        edit_->setText("abc");
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void ChangeComesForEveryNewTextAndNeverForTheSame_data() {
        QTest::addColumn<QString>("keys");        // typed at the end of "abc"
        QTest::addColumn<QString>("programSets"); // then set by the program, unless null
        QTest::addColumn<int>("changes");
        QTest::addColumn<QString>("text");
        QTest::newRow("one typed letter") << "x" << QString() << 1 << "abcx";
        QTest::newRow("three typed letters") << "xyz" << QString() << 3 << "abcxyz";
        // With no keys typed, the one change can only come from the program's call, which shows
        // that textChanged does not need a user.
        QTest::newRow("program sets a new text") << ""
                                                 << "other" << 1 << "other";
        QTest::newRow("program sets the same text") << ""
                                                    << "abc" << 0 << "abc";
        // The key gives "abcx" and the first change; setting "abc" again gives the second. What
        // counts is the text just before, not the text at the start.
        QTest::newRow("typed, then set back by the program") << "x"
                                                             << "abc" << 2 << "abc";
    }
    void ChangeComesForEveryNewTextAndNeverForTheSame() {
        QFETCH(QString, keys);
        QFETCH(QString, programSets);
        QFETCH(int, changes);
        QFETCH(QString, text);
        QSignalSpy spy(edit_, &QLineEdit::textChanged);
        edit_->setFocus();
        // The cursor goes to the end with nothing selected, so keys are added to "abc". With the
        // text selected, the first "x" would replace it.
        edit_->end(false);
        QTest::keyClicks(edit_, keys);
        // The test is for null and not for empty: a null value means that the program makes no
        // call, while an empty string would be a text to set.
        if (!programSets.isNull())
            edit_->setText(programSets);
        QCOMPARE(spy.count(), changes);
        QCOMPARE(edit_->text(), text);
    }

    void ChangeRunsBeforeTheSettingCallReturnsAndReentersAtOnce() {
        QStringList log;
        connect(edit_, &QLineEdit::textChanged, this, [&](const QString& text) {
            log << "change " + text;
            // Only "first" sets another text, so the handler enters itself once and then stops.
            if (text == "first")
                edit_->setText("nested");
            log << "handled " + text;
        });
        edit_->setText("first");
        log << "returned";
        // The nested change is handled from start to end inside the handling of the first, and
        // both are over before setText returns. A queued signal would put "returned" before the
        // handler's entries, and a delayed nested one would put "handled first" before "change
        // nested".
        QCOMPARE(log, QStringList({"change first", "change nested", "handled nested",
                                   "handled first", "returned"}));
    }

    void ClickComesOnReleaseOfTheLeftButtonOverTheField_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left button inside") << int(Qt::LeftButton) << QPoint(50, 10) << 1;
        QTest::newRow("right button inside") << int(Qt::RightButton) << QPoint(50, 10) << 0;
        // Positions are in the field's own coordinates. The field is 21 pixels high, so y = 60 is
        // below it while y = 10 is inside.
        QTest::newRow("left button released outside") << int(Qt::LeftButton) << QPoint(50, 60) << 0;
    }
    void ClickComesOnReleaseOfTheLeftButtonOverTheField() {
        QFETCH(int, button);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, clicks);
        QSignalSpy spy(edit_, &TEdit::Click);
        QTest::mousePress(edit_, Qt::MouseButton(button), {}, QPoint(50, 10));
        QCOMPARE(spy.count(), 0); // not on the press
        QTest::mouseRelease(edit_, Qt::MouseButton(button), {}, releaseAt);
        QCOMPARE(spy.count(), clicks);
    }
};
QUORVANE_TEST_CLASS(HeaderField)

class TypeBox : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    // A Qt child of window_, so it lives until cleanup. Each test calls Make itself, because the
    // items and the starting text differ from test to test.
    TComboBox* box_ = nullptr;

    // The tests pass "(Select)" as the text, which names no item, so they start with nothing
    // selected and the first match or arrow key already counts as a change.
    void Make(const QStringList& items, const QString& text) {
        window_ = std::make_unique<QWidget>();
        box_ = new TComboBox(window_.get());
        box_->setGeometry(10, 10, 150, 21);
        new QLineEdit(window_.get()); // somewhere for the focus to go
        box_->SetItems(items);
        box_->SetText(text);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        box_->setFocus();
        // With everything selected, the first typed key replaces the starting text. Otherwise "a"
        // would be added to "(Select)" and match no item.
        box_->lineEdit()->selectAll();
    }

    // Drops the list down from the keyboard and clicks a row with the mouse.
    void pick(int row) {
        QTest::keyClick(box_, Qt::Key_F4);
        QAbstractItemView* list = box_->view();
        QTRY_VERIFY(list->isVisible());
        // The row's rectangle is in the coordinates of the list's viewport, so the click below
        // goes to the viewport and not to the list itself.
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        // Waiting for the list to close lets the caller look at the result and pick again at once,
        // from a closed box.
        QTRY_VERIFY(!list->isVisible());
    }

private slots:
    void cleanup() { window_.reset(); }

    // Typing completes and selects nothing; Enter selects the first item that the text
    // begins, the typed letters kept as typed.
    void TypingCompletesAndEnterSelects_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tail"); // the selected completion
        QTest::addColumn<QString>("item"); // selected on Enter; empty: none
        QTest::newRow("lower case, letters kept as typed") << Types << "atm"
                                                           << "atmEGA8"
                                                           << "EGA8"
                                                           << "ATMEGA8";
        QTest::newRow("mixed case") << Types << "AtMeGa85"
                                    << "AtMeGa8515"
                                    << "15"
                                    << "ATMEGA8515";
        QTest::newRow("the whole name") << Types << "attiny13"
                                        << "attiny13"
                                        << ""
                                        << "ATTINY13";
        QTest::newRow("R2 in the register box gives R20") << Registers << "R2"
                                                          << "R20"
                                                          << "0"
                                                          << "R20";
        QTest::newRow("text that begins no item") << Types << "x"
                                                  << "x"
                                                  << ""
                                                  << "";
        QTest::newRow("a match, then no match") << Types << "atx"
                                                << "atx"
                                                << ""
                                                << "";
    }
    void TypingCompletesAndEnterSelects() {
        QFETCH(QStringList, items);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, tail);
        QFETCH(QString, item);
        Make(items, "(Select)");
        QSignalSpy spy(box_, &TComboBox::Select);
        QTest::keyClicks(box_, keys);
        QCOMPARE(box_->lineEdit()->text(), text);
        QCOMPARE(box_->lineEdit()->selectedText(), tail);
        QCOMPARE(box_->SelectedItem(), QString());
        QCOMPARE(spy.count(), 0);
        QTest::keyClick(box_->lineEdit(), Qt::Key_Return);
        QCOMPARE(box_->SelectedItem(), item);
        QCOMPARE(spy.count(), item.isEmpty() ? 0 : 1);
        QCOMPARE(box_->lineEdit()->text(), text); // the text stays as typed
        QCOMPARE(box_->count(), items.size());    // typing never adds an item
        // Once selected, Enter again selects nothing more.
        QTest::keyClick(box_->lineEdit(), Qt::Key_Return);
        QCOMPARE(spy.count(), item.isEmpty() ? 0 : 1);
    }

    // The focus leaving the box after typing selects as Enter does; the box's own list and
    // another window taking the focus for a while do not.
    void LeavingTheBoxAfterTypingSelects() {
        Make(Types, "(Select)");
        QSignalSpy spy(box_, &TComboBox::Select);
        QTest::keyClicks(box_, "atti");
        QTest::keyClick(box_, Qt::Key_F4);
        QTRY_VERIFY(box_->view()->isVisible());
        QCOMPARE(spy.count(), 0);
        QTest::keyClick(box_->view(), Qt::Key_Escape);
        QTRY_VERIFY(!box_->view()->isVisible());
        QCOMPARE(spy.count(), 0);
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(box_->lineEdit(), &away);
        QCOMPARE(spy.count(), 0);
        box_->lineEdit()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!box_->hasFocus());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(box_->SelectedItem(), QString("ATTINY13"));
    }

    void TypingTowardTheSelectedItemRaisesNothing() {
        Make(Types, "(Select)");
        QTest::keyClick(box_, Qt::Key_Down);
        QTest::keyClick(box_->lineEdit(), Qt::Key_Return);
        QCOMPARE(box_->SelectedItem(), QString("AT90S1200"));
        QSignalSpy spy(box_, &TComboBox::Select);
        box_->lineEdit()->selectAll();
        QTest::keyClicks(box_, "at90");
        QCOMPARE(box_->lineEdit()->text(), QString("at90S1200"));
        QTest::keyClick(box_->lineEdit(), Qt::Key_Return);
        QCOMPARE(spy.count(), 0);
    }

    // The arrow keys, and Page Up and Down, step through the closed list, showing each item,
    // and select nothing on the way, so that a pick's dialog does not open on each step: the
    // step that the user stops at is selected on Enter, or as the focus leaves the box.
    void ArrowKeysStepAndSelectOnEnterOrLeaving_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("shown");  // the item shown after the steps
        QTest::addColumn<bool>("enter"); // else the focus leaves with Tab
        const int down = Qt::Key_Down, up = Qt::Key_Up, pageDown = Qt::Key_PageDown;
        QTest::newRow("down, down, down, up, then Enter")
            << QList<int>{down, down, down, up} << 1 << true;
        QTest::newRow("down and up, then Tab") << QList<int>{down, down, up} << 0 << false;
        QTest::newRow("a page down, then Enter") << QList<int>{down, pageDown} << 3 << true;
        QTest::newRow("up past the first, then Tab") << QList<int>{up, up} << 0 << false;
    }
    void ArrowKeysStepAndSelectOnEnterOrLeaving() {
        QFETCH(QList<int>, keys);
        QFETCH(int, shown);
        QFETCH(bool, enter);
        Make(Types, "(Select)");
        box_->setMaxVisibleItems(3);
        box_->setFocus();
        QSignalSpy spy(box_, &TComboBox::Select);
        for (const int key : keys)
            QTest::keyClick(box_, Qt::Key(key));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(box_->SelectedItem(), QString());
        QCOMPARE(box_->lineEdit()->text(), Types.at(shown));
        QVERIFY(!box_->view()->isVisible());
        if (enter)
            QTest::keyClick(box_->lineEdit(), Qt::Key_Return);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(box_->SelectedItem(), Types.at(shown));
        // Stepping back to the item selected, and Enter, raises nothing again.
        if (!enter)
            box_->setFocus();
        QTest::keyClick(box_, Qt::Key_Down);
        QTest::keyClick(box_, Qt::Key_Up);
        QTest::keyClick(box_->lineEdit(), Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
    }

    void MousePickRaisesSelectUnlessTheItemIsSelectedAlready() {
        Make(Types, "(Select)");
        QSignalSpy spy(box_, &TComboBox::Select);
        pick(3);
        QCOMPARE(box_->SelectedItem(), QString("ATMEGA16"));
        QCOMPARE(spy.count(), 1);
        pick(3);
        QCOMPARE(spy.count(), 1);
        pick(1);
        QCOMPARE(box_->SelectedItem(), QString("ATMEGA8"));
        QCOMPARE(spy.count(), 2);
    }

    // The list opens at the type that the box shows, whoever put it there, with that row
    // current and in sight; a text that names no item leaves the list at the row from which
    // the arrow keys go on.
    void OpenListShowsTheShownType_data() {
        QTest::addColumn<int>("pickedRow"); // picked with the arrow keys first; -1: none
        QTest::addColumn<QString>("shown"); // then shown by the program; empty: none
        QTest::addColumn<int>("currentRow");
        // No arrow key is pressed for -1, so the list has to find row 100 from the shown text
        // alone.
        QTest::newRow("shown by the program, as after a read") << -1 << "T100" << 100;
        // The pick leaves row 2 selected. The later text T090 must win over it when the list
        // opens.
        QTest::newRow("shown by the program after an earlier pick") << 2 << "T090" << 90;
        QTest::newRow("picked far down") << 60 << "" << 60;
        // No row is called ATMEGA328PB, so the row picked before, 40, stays current although the
        // box shows another text.
        QTest::newRow("a text that names no item, after a pick") << 40 << "ATMEGA328PB" << 40;
    }
    void OpenListShowsTheShownType() {
        QFETCH(int, pickedRow);
        QFETCH(QString, shown);
        QFETCH(int, currentRow);
        QStringList items;
        // The names run from T000 to T117, padded to three digits, so the number in a name is its
        // row. So many rows give the list a reason to scroll to the current one.
        for (int row = 0; row < 118; ++row)
            items << QString("T%1").arg(row, 3, 10, QChar('0'));
        Make(items, "(Select)");
        // The first Down lands on row 0, so reaching a row takes one press more than its number:
        // 61 presses for row 60, and none for -1.
        for (int row = 0; row <= pickedRow; ++row)
            QTest::keyClick(box_, Qt::Key_Down);
        if (!shown.isEmpty())
            box_->SetText(shown);
        const QString text = box_->lineEdit()->text();
        // The spy starts after the arrow keys, so it sees only what opening and closing the list
        // would raise.
        QSignalSpy spy(box_, &TComboBox::Select);
        QTest::keyClick(box_, Qt::Key_F4);
        QAbstractItemView* list = box_->view();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->currentIndex().row(), currentRow);
        // The whole row must lie inside the viewport; a row cut off at the edge fails.
        QVERIFY2(list->viewport()->rect().contains(list->visualRect(list->currentIndex())),
                 qPrintable(QString("row %1 is out of sight").arg(currentRow)));
        // Escape closes the list without a pick, so afterwards the text must be as it was before
        // the list opened.
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(spy.count(), 0);
        QCOMPARE(box_->lineEdit()->text(), text);
    }

    void TheProgramRaisesNothing() {
        Make(Types, "(Select)");
        QSignalSpy spy(box_, &TComboBox::Select);
        box_->SetText("ATMEGA8");
        // Only ATMEGA8 and ATMEGA8515 remain, so the next text names no item in the box. When the
        // full list comes back, the text matches an item again, and even that must not select it.
        box_->SetItems(Types.mid(1, 2));
        box_->SetText("ATTINY13");
        box_->SetItems(Types);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(box_->lineEdit()->text(), QString("ATTINY13")); // refilling keeps the text
        QCOMPARE(box_->SelectedItem(), QString());               // and selects nothing
    }

    void LeavingTheBoxOnAnItemsTextSelectsNothing() {
        // Qt would make the item current when editing ends; the user chose nothing.
        Make(Types, "(Select)");
        QSignalSpy spy(box_, &TComboBox::Select);
        // The text is exactly an item's name, but it was set by the program, so no item counts as
        // selected.
        box_->SetText("ATMEGA16");
        // Return and the loss of focus both end editing in a Qt line edit, so both are tried. Tab
        // moves to the spare field that Make put in the window.
        QTest::keyClick(box_, Qt::Key_Return);
        QTest::keyClick(box_, Qt::Key_Tab);
        QVERIFY(!box_->hasFocus());
        QCOMPARE(spy.count(), 0);
        QCOMPARE(box_->SelectedItem(), QString());
        // Return in an editable Qt combo box may add the text as a new item; the count shows that
        // it did not.
        QCOMPARE(box_->count(), Types.size());
    }

    void AfterTheProgramShowsAnotherTextTheSameItemCanBePickedAgain() {
        Make(Types, "(Select)");
        // Picked before the spy exists, so the counts below start from a box that has ATMEGA16
        // selected.
        pick(3);
        QSignalSpy spy(box_, &TComboBox::Select);
        box_->SetText("ATMEGA16"); // the item's own text keeps it selected
        pick(3);
        QCOMPARE(spy.count(), 0);
        // This text names no item and so drops the selection. The same row is then a new choice
        // and raises select, which it did not do two lines earlier.
        box_->SetText("(Select)");
        pick(3);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(box_->lineEdit()->text(), QString("ATMEGA16"));
    }
};
QUORVANE_TEST_CLASS(TypeBox)

class FamilyButtons : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    TRadioButton* buttons_[3] = {};

private slots:
    void init() {
        window_ = std::make_unique<QWidget>();
        for (int i = 0; i < 3; ++i) {
            // All three share one parent, which is what makes Qt treat radio buttons as one group
            // where checking one unchecks the others.
            buttons_[i] = new TRadioButton(QString("family %1").arg(i), window_.get());
            buttons_[i]->setGeometry(10, 10 + 25 * i, 100, 20);
        }
        // The last button is checked before the spies exist, so a test can click a button that is
        // selected already and can watch one lose its selection.
        buttons_[2]->setChecked(true);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void ClickOnlyOnBecomingSelected() {
        QSignalSpy first(buttons_[0], &TRadioButton::Click);
        QSignalSpy last(buttons_[2], &TRadioButton::Click);
        QTest::mouseClick(buttons_[2], Qt::LeftButton);
        QCOMPARE(last.count(), 0); // already selected
        QTest::mouseClick(buttons_[0], Qt::LeftButton);
        QCOMPARE(first.count(), 1);
        QTest::mouseClick(buttons_[0], Qt::LeftButton);
        QCOMPARE(first.count(), 1);
        QCOMPARE(last.count(), 0); // losing the selection is no click either
    }

    void ArrowKeysSelectTheNeighbourAndClickIt() {
        QSignalSpy middle(buttons_[1], &TRadioButton::Click);
        buttons_[2]->setFocus();
        // The buttons stand one below the other at y = 10, 35 and 60, so Up from the last one
        // leads to the middle one. Qt checks the button that the arrow key reaches, and Click must
        // come although no mouse was used.
        QTest::keyClick(buttons_[2], Qt::Key_Up);
        QVERIFY(buttons_[1]->isChecked());
        QCOMPARE(middle.count(), 1);
    }
};
QUORVANE_TEST_CLASS(FamilyButtons)

class TextBox : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    TMemo* memo_ = nullptr;

private slots:
    void init() {
        window_ = std::make_unique<QWidget>();
        memo_ = new TMemo(window_.get());
        memo_->setGeometry(0, 0, 300, 200);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void EveryLineIsFollowedByCrLfTheLastOneToo_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("text");
        // A Qt text document has one block even when it is empty, so counting blocks alone cannot
        // tell this row from the next. Only the line end after the empty line makes the
        // difference.
        QTest::newRow("no lines") << QStringList() << "";
        QTest::newRow("one empty line") << QStringList{""} << "\r\n";
        QTest::newRow("two lines") << QStringList{";", "\trjmp Main"} << ";\r\n\trjmp Main\r\n";
        QTest::newRow("empty lines inside")
            << QStringList{"a", "", "", "b"} << "a\r\n\r\n\r\nb\r\n";
        // Qt's toPlainText gives a no-break space back as a plain one, so this row fails if the
        // text is simply taken from there.
        QTest::newRow("no-break space, tab and trailing blanks kept")
            << QStringList{QString("x\u00a0y\t "), " "} << QString("x\u00a0y\t \r\n \r\n");
    }
    void EveryLineIsFollowedByCrLfTheLastOneToo() {
        QFETCH(QStringList, lines);
        QFETCH(QString, text);
        memo_->SetLines(lines);
        QCOMPARE(memo_->Text(), text);
    }

    void TypedLineEndsAreCrLfToo() {
        memo_->SetLines({"a"});
        memo_->setFocus();
        // The text is "a" with its line end, so the end of the document is the empty line after
        // it, and "b" starts there.
        memo_->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo_, "b");
        QTest::keyClick(memo_, Qt::Key_Return);
        QTest::keyClicks(memo_, "c");
        // Qt enters a line separator (U+2028) within the same paragraph for Shift+Return, not a
        // new paragraph. Text() must turn that into CR LF too. Nothing follows "d", because only
        // SetLines ends the last line by itself.
        QTest::keyClick(memo_, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(memo_, "d");
        QCOMPARE(memo_->Text(), QString("a\r\nb\r\nc\r\nd"));
    }

    void CopyPutsTheCrLfTextOnTheClipboardAndLeavesAllSelected() {
        memo_->SetLines({"first", "second"});
        // A known text goes on the clipboard first, so a copy that did nothing cannot pass on what
        // an earlier run left there.
        QGuiApplication::clipboard()->setText("before");
        memo_->CopyAllToClipboard();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("first\r\nsecond\r\n"));
        const QTextCursor cursor = memo_->textCursor();
        QCOMPARE(cursor.selectionStart(), 0);
        // The character count includes the end of the last paragraph, which the cursor cannot go
        // past, so the furthest selection end is one less.
        QCOMPARE(cursor.selectionEnd(), memo_->document()->characterCount() - 1);
    }
};
QUORVANE_TEST_CLASS(TextBox)

class FileDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> owner_;
    std::unique_ptr<QTemporaryDir> dir_;

    // Creates an empty file; a subfolder in the name must exist already. QVERIFY cannot be used in
    // a function that returns a value, so a failure ends the whole program through qFatal.
    QString Make(const QString& name) {
        QFile file(dir_->filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot create %s", qPrintable(file.fileName()));
        return QFileInfo(file).absoluteFilePath();
    }

private slots:
    void init() {
        owner_ = std::make_unique<QWidget>();
        dir_ = std::make_unique<QTemporaryDir>();
        // The answer is shared by all file dialogs. Clearing it here makes Execute run the real
        // dialog, even when an earlier test failed before it reached its own clearing call.
        TFileDialog::SetTestAnswer({});
    }
    void cleanup() {
        owner_.reset();
        dir_.reset();
    }

    void OpenDialogShowsItsSettingsAndReturnsTheFullPath_data() {
        QTest::addColumn<QString>("proposed"); // "@" stands for the temporary folder
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("nameField");
        QTest::newRow("a bare name, offered in the initial folder") << "m8def.inc"
                                                                    << "@"
                                                                    << "m8def.inc";
        QTest::newRow("the filter pattern as the proposed name") << "*def.inc"
                                                                 << "@"
                                                                 << "*def.inc";
        // InitialDir is the temporary folder in this row too, but the folder within the proposed
        // path takes precedence over it.
        QTest::newRow("a full path opens its own folder") << "@/sub/tn13def.inc"
                                                          << "@/sub"
                                                          << "tn13def.inc";
    }
    void OpenDialogShowsItsSettingsAndReturnsTheFullPath() {
        QFETCH(QString, proposed);
        QFETCH(QString, folder);
        QFETCH(QString, nameField);
        // Symbolic links are resolved first, so the same folder reached by two paths does not fail
        // the comparisons of strings below.
        const QString root = QDir(dir_->path()).canonicalPath();
        QVERIFY(QDir(root).mkdir("sub"));
        Make("m8def.inc");
        Make("sub/tn13def.inc");
        TFileDialog dialog(TFileDialog::TKind::Open, owner_.get());
        dialog.Title = "Select a include file";
        dialog.Filters = QStringList{"Include files (*def.inc)"};
        dialog.FileMustExist = true;
        dialog.InitialDir = root;
        dialog.FileName = QString(proposed).replace("@", root);
        // The values are only noted while the dialog is open and compared after Execute. A failed
        // QCOMPARE returns from its function, which inside the check would leave the dialog open
        // and the modal loop running.
        QString shownTitle, shownFolder, shownName;
        QStringList shownFilters;
        WhenDialogShown([&](QFileDialog* shown) {
            shownTitle = shown->windowTitle();
            shownFilters = shown->nameFilters();
            shownFolder = shown->directory().absolutePath();
            // "fileNameEdit" is an object name inside Qt's own dialog, so this lookup needs that
            // dialog and not the desktop's native one.
            shownName = shown->findChild<QLineEdit*>("fileNameEdit")->text();
            // Whatever was proposed, the user picks the header in the initial folder. Qt's
            // dialog leaves its name field as it is while the field has the focus, which it has
            // once the window is active: on a loaded machine that can come first, and the dialog
            // would then look for the proposed name.
            shown->findChild<QLineEdit*>("fileNameEdit")->clearFocus();
            shown->selectFile(root + "/m8def.inc");
            // QFileDialog declares accept as protected while QDialog has it public. The call is
            // virtual, so the file dialog's own version with its checks still runs.
            static_cast<QDialog*>(shown)->accept();
        });
        QVERIFY(dialog.Execute());
        QCOMPARE(shownTitle, QString("Select a include file"));
        QCOMPARE(shownFilters, QStringList{"Include files (*def.inc)"});
        QCOMPARE(shownFolder, QString(folder).replace("@", root));
        QCOMPARE(shownName, nameField);
        QCOMPARE(dialog.FileName, root + "/m8def.inc");
    }

    void CancelReturnsFalseAndKeepsTheName() {
        TFileDialog dialog(TFileDialog::TKind::Open, owner_.get());
        dialog.FileName = "*def.inc";
        // The check may close the dialog at once; Execute returns only after this.
        WhenDialogShown([](QFileDialog* shown) { shown->reject(); });
        QVERIFY(!dialog.Execute());
        QCOMPARE(dialog.FileName, QString("*def.inc"));
    }

    // A new name is taken without a question; an existing file's name asks first, which the
    // main window's test of "Write To File" answers (tests/ui/OutputTest.cpp).
    void SaveDialogAddsTheDefaultExtensionToANewName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a name without extension") << "frame"
                                                  << "frame.asm";
        QTest::newRow("a name with its own extension") << "frame.s"
                                                       << "frame.s";
    }
    void SaveDialogAddsTheDefaultExtensionToANewName() {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        const QString root = QDir(dir_->path()).canonicalPath();
        TFileDialog dialog(TFileDialog::TKind::Save, owner_.get());
        dialog.Title = "Write code to a file";
        dialog.Filters = QStringList{"Assembler Source Files (*.asm)", "Any File (*)"};
        dialog.DefaultExt = "asm";
        // No file of this name is created, so the proposal and both typed names are new in the
        // folder.
        dialog.FileName = root + "/header.asm";
        QString shownFilter, shownName;
        bool asked = false;
        WhenDialogShown([&](QFileDialog* shown) {
            shownFilter = shown->selectedNameFilter();
            auto* name = shown->findChild<QLineEdit*>("fileNameEdit");
            shownName = name->text();
            // The typed name has no folder and replaces the full proposal, so the result must lie
            // in the folder the dialog opened in: "frame" gives root + "/frame.asm".
            name->setText(typed);
            // A question would be a second modal window, opened and run inside the handling of
            // Return: noted and closed from its own loop. The dialog, which it would keep open,
            // is then cancelled, so that the test fails instead of hanging.
            QTimer question;
            QObject::connect(&question, &QTimer::timeout, shown, [&asked, shown] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal != nullptr && modal != shown && modal->isVisible()) {
                    asked = true;
                    modal->close();
                }
            });
            // The timer has to run before Return is pressed, because with a question open the key
            // click does not come back until the question is closed.
            question.start(10);
            QTest::keyClick(name, Qt::Key_Return);
            question.stop();
            if (asked)
                shown->reject();
        });
        const bool accepted = dialog.Execute();
        // Checked before the result, so that a failure names the question and not just the
        // cancelled dialog that followed from it.
        QVERIFY2(!asked, "the dialog asked a question about a new name");
        QVERIFY(accepted);
        QCOMPARE(shownFilter, QString("Assembler Source Files (*.asm)"));
        QCOMPARE(shownName, QString("header.asm"));
        QCOMPARE(dialog.FileName, root + "/" + chosen);
    }

    // The detail view's size, type and date columns show each value whole: a size of several
    // KiB or MiB and a date with its time are wider than the columns that Qt gives at first.
    void DetailColumnsShowWholeValues_data() {
        QTest::addColumn<int>("kind");
        // The kind travels as an int, which a test data column can hold without registering the
        // enum, and is cast back when the dialog is made.
        QTest::newRow("open dialog") << int(TFileDialog::TKind::Open);
        QTest::newRow("save dialog") << int(TFileDialog::TKind::Save);
    }
    void DetailColumnsShowWholeValues() {
        QFETCH(int, kind);
        const QString root = QDir(dir_->path()).canonicalPath();
        // A folder is listed beside the files, so its type and date are measured as well.
        QVERIFY(QDir(root).mkdir("a folder"));
        // Sizes of one to four digits before the point, in bytes, KiB and MiB.
        const struct {
            const char* name;
            // 38 * 1024 + 917 bytes are about 38.90 KiB. 1023 * 1024 + 1000 bytes are 24 short of
            // one MiB and so show as 1,023.98 KiB, the longest form before the unit changes.
            qint64 size;
        } files[] = {{"m8def.inc", 7},
                     {"m128def.inc", 38 * 1024 + 917},
                     {"m2560def.inc", 1023 * 1024 + 1000},
                     {"big.asm", 123 * 1024 * 1024 + 7}};
        for (const auto& file : files) {
            QFile made(root + "/" + file.name);
            // resize sets the length without the test writing the content, which keeps the file of
            // 123 MiB quick to make.
            QVERIFY(made.open(QIODevice::WriteOnly) && made.resize(file.size));
        }
        TFileDialog dialog(TFileDialog::TKind(kind), owner_.get());
        dialog.Filters = QStringList{"Any File (*)"};
        // The proposed file is not created, so it adds no row to the list.
        dialog.FileName = root + "/new.asm";
        // Four files and the folder give five rows.
        const int rows = int(std::size(files)) + 1;
        int listed = 0;
        // Starts with a text, so the last check cannot pass unless the columns were really
        // measured.
        QString cut = "(not looked at)";
        WhenDialogShown([&](QFileDialog* shown) {
            // The detail view, as a user picks it (Qt's dialog may have kept the list view
            // from an earlier run).
            QTest::mouseClick(shown->findChild<QToolButton*>("detailModeButton"), Qt::LeftButton);
            auto* view = shown->findChild<QTreeView*>("treeView");
            // The folder is listed, and its rows measured, on the model's own thread.
            (void)QTest::qWaitFor([&] {
                listed = view->model()->rowCount(view->rootIndex());
                cut = CutDetail(view);
                return listed == rows && cut.isEmpty();
            });
            shown->reject();
        });
        QVERIFY(!dialog.Execute());
        QCOMPARE(listed, rows);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    void SaveDialogKeepsTheFilterLastChosen() {
        const QString root = QDir(dir_->path()).canonicalPath();
        TFileDialog dialog(TFileDialog::TKind::Save, owner_.get());
        dialog.Filters = QStringList{"Assembler Source Files (*.asm)", "Any File (*)"};
        dialog.DefaultExt = "asm";
        dialog.FileName = root + "/header.asm";
        QStringList shown;
        // The user picks a filter from the dialog's list, then confirms or cancels.
        const auto run = [&](int pick, bool confirm) {
            WhenDialogShown([&, pick, confirm](QFileDialog* open) {
                shown << open->selectedNameFilter();
                auto* filters = open->findChild<QComboBox*>("fileTypeCombo");
                filters->setFocus();
                // There are two filters and FilterIndex counts from 1, so one key is enough: Up
                // leads to filter 1 and Down to filter 2. Up on filter 1 changes nothing.
                QTest::keyClick(filters, pick == 1 ? Qt::Key_Up : Qt::Key_Down);
                if (confirm)
                    QTest::keyClick(open->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
                else
                    open->reject();
            });
            return dialog.Execute();
        };
        // Starts on filter 1 and confirms filter 2, so the next run must open on "Any File (*)".
        QVERIFY(run(2, true));
        QCOMPARE(dialog.FilterIndex, 2);
        QVERIFY(!run(1, false)); // a cancelled run keeps nothing, as with the name
        QCOMPARE(dialog.FilterIndex, 2);
        // Opens on filter 2 once more, because the cancelled choice was dropped, and confirms
        // filter 1. The last run is there only to record that the dialog now opens on filter 1.
        QVERIFY(run(1, true));
        QVERIFY(!run(1, false));
        QCOMPARE(shown, (QStringList{"Assembler Source Files (*.asm)", "Any File (*)",
                                     "Any File (*)", "Assembler Source Files (*.asm)"}));
    }

    void TestAnswerReplacesTheModalRun() {
        TFileDialog dialog(TFileDialog::TKind::Save, owner_.get());
        dialog.FileName = "header.asm";
        QString seen;
        // The answer gets the dialog object itself. It can read the settings, put in a file name
        // as a user would, and its return value becomes that of Execute.
        TFileDialog::SetTestAnswer([&](TFileDialog& asked) {
            seen = asked.FileName;
            asked.FileName = "/somewhere/else.asm";
            return true;
        });
        QVERIFY(dialog.Execute());
        // Cleared straight after use, since the answer outlives this dialog object and would also
        // serve later ones.
        TFileDialog::SetTestAnswer({});
        QCOMPARE(seen, QString("header.asm"));
        QCOMPARE(dialog.FileName, QString("/somewhere/else.asm"));
    }
};
QUORVANE_TEST_CLASS(FileDialogs)

#include "ControlsTest.moc"
