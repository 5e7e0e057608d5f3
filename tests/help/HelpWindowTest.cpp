// The help window in front of the main window, created in the order of the program's main
// routine: hidden until "Help me!", raised again by a second press, hidden (not freed) by its
// close box and by Escape, and shown again as it was left. Its texts, its credits box, which
// leads to the README's section on faults, and its picture; and which window's closing ends
// the program.
#include "ui/HelpWindow.h"
#include "tests/ui/MessageLoop.h"
#include "tests/ui/WindowFixture.h"
#include "ui/Controls.h"
#include "ui/ErrorReport.h"
#include "ui/JpegPicture.h"
#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

using quorvane::test::EndsByItself;
using quorvane::test::ShownLines;

namespace {

QStringList Lines(const QPlainTextEdit* box) {
    return box->toPlainText().split(u'\n');
}

} // namespace

class THelpWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<THelpWindow> help_;
    std::unique_ptr<TMainWindow> main_;
    QStringList errors_;

    QPushButton* MainButton(const char* name) const {
        return main_->findChild<QPushButton*>(QLatin1String(name));
    }
    void PressHelpMe() { QTest::mouseClick(MainButton("Button5"), Qt::LeftButton); }

private slots:
    void init() {
        errors_.clear();
        quorvane::ui::SetErrorSink([this](const QString& message) { errors_ << message; });
        help_ = std::make_unique<THelpWindow>();
        main_ = std::make_unique<TMainWindow>(*help_);
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    }

    void cleanup() {
        main_.reset();
        help_.reset();
        quorvane::ui::SetErrorSink({});
    }

    void CreatedHiddenAndShownByHelpMe() {
        QVERIFY(!help_->isVisible());
        PressHelpMe();
        QVERIFY(help_->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(help_.get()));
        QVERIFY(main_->isVisible()); // not modal: both stay
        QVERIFY(errors_.isEmpty());
    }

    void SecondPressOnlyRaises() {
        PressHelpMe();
        QVERIFY(QTest::qWaitForWindowExposed(help_.get()));
        QTest::keyClicks(help_->Memo2, "kept ");
        const QString text = help_->Memo2->toPlainText();
        const QRect place = help_->geometry();
        main_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main_.get()));

        PressHelpMe();
        QVERIFY(QTest::qWaitForWindowActive(help_.get()));
        QCOMPARE(help_->Memo2->toPlainText(), text);
        QCOMPARE(help_->geometry(), place);
        int helpWindows = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            helpWindows += dynamic_cast<THelpWindow*>(window) != nullptr;
        QCOMPARE(helpWindows, 1);
    }

    // Its close box and Escape, from either text box, hide it as every secondary window goes.
    void ClosingHidesAndReopeningShowsItAsLeft_data() {
        QTest::addColumn<QString>("how"); // "close", or the box that has the focus for Escape
        QTest::newRow("closed") << "close";
        QTest::newRow("Escape in the use text") << "Memo2";
        QTest::newRow("Escape in the purpose text") << "Memo1";
    }

    void ClosingHidesAndReopeningShowsItAsLeft() {
        QFETCH(QString, how);
        PressHelpMe();
        QVERIFY(QTest::qWaitForWindowExposed(help_.get()));
        const QString purpose = help_->Memo1->toPlainText();
        help_->Memo2->moveCursor(QTextCursor::End);
        QTest::keyClicks(help_->Memo2, " My own note.");
        const QString use = help_->Memo2->toPlainText();
        QVERIFY(use.endsWith(" My own note."));
        // Where the user has put it.
        help_->move(300, 90);
        help_->resize(help_->width() + 40, help_->height() - 30);
        QTRY_COMPARE(help_->pos(), QPoint(300, 90));
        const QRect place = help_->geometry();

        const QPointer<THelpWindow> window = help_.get();
        if (how == "close") {
            QVERIFY(help_->close());
        } else {
            auto* box = help_->findChild<QPlainTextEdit*>(how);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Escape);
        }
        QVERIFY(!window.isNull()); // hidden, not freed
        QVERIFY(!help_->isVisible());
        QVERIFY(main_->isVisible());

        PressHelpMe();
        QVERIFY(QTest::qWaitForWindowExposed(help_.get()));
        QCOMPARE(help_->Memo1->toPlainText(), purpose);
        QCOMPARE(help_->Memo2->toPlainText(), use);
        QCOMPARE(help_->geometry(), place);
    }

    void PurposeRefusesEditsUseTakesThem_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("editable");
        QTest::newRow("purpose") << "Memo1" << false;
        QTest::newRow("use") << "Memo2" << true;
    }

    void PurposeRefusesEditsUseTakesThem() {
        QFETCH(QString, box);
        QFETCH(bool, editable);
        PressHelpMe();
        QVERIFY(QTest::qWaitForWindowExposed(help_.get()));
        auto* memo = help_->findChild<QPlainTextEdit*>(box);
        QVERIFY(memo);
        QApplication::clipboard()->setText("pasted");
        const struct {
            const char* name;
            std::function<void()> edit;
        } edits[] = {
            {"typing", [memo] { QTest::keyClicks(memo, "typed"); }},
            {"Return", [memo] { QTest::keyClick(memo, Qt::Key_Return); }},
            {"Backspace", [memo] { QTest::keyClick(memo, Qt::Key_Backspace); }},
            {"Delete", [memo] { QTest::keyClick(memo, Qt::Key_Delete); }},
            {"paste", [memo] { QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier); }},
            {"cut of all",
             [memo] {
                 QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
                 QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
             }},
        };
        for (const auto& edit : edits) {
            memo->setFocus();
            memo->moveCursor(QTextCursor::Start);
            memo->moveCursor(QTextCursor::Down);
            const QString before = memo->toPlainText();
            edit.edit();
            QVERIFY2((memo->toPlainText() != before) == editable, edit.name);
        }
    }

    void TextsAreHardLinesWithinTheirWidths_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("longest");
        QTest::newRow("purpose") << "Memo1" << 77;
        QTest::newRow("use") << "Memo2" << 83;
    }

    void TextsAreHardLinesWithinTheirWidths() {
        QFETCH(QString, box);
        QFETCH(int, longest);
        PressHelpMe();
        const auto* memo = help_->findChild<QPlainTextEdit*>(box);
        QVERIFY(memo);
        for (const QString& line : Lines(memo)) {
            QVERIFY2(!line.trimmed().isEmpty(), "an empty line");
            QVERIFY2(line.size() <= longest, qPrintable(line));
            QVERIFY2(line == line.trimmed(), qPrintable(line));
        }
    }

    // The boxes have no scroll bars: all of each text must fit in its box as wrapped there.
    void WholeTextsFitTheirBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("purpose") << "Memo1";
        QTest::newRow("use") << "Memo2";
    }

    void WholeTextsFitTheirBoxes() {
        QFETCH(QString, box);
        PressHelpMe();
        QVERIFY(QTest::qWaitForWindowExposed(help_.get()));
        auto* memo = help_->findChild<QPlainTextEdit*>(box);
        QVERIFY(memo);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
    }

    // Each hard line shows as one line of the box, and the last one stands whole inside it:
    // 6 lines of purpose, 19 of use.
    void EveryHardLineShowsAsOneLine_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("lines");
        QTest::newRow("purpose") << "Memo1" << 6;
        QTest::newRow("use") << "Memo2" << 19;
    }

    void EveryHardLineShowsAsOneLine() {
        QFETCH(QString, box);
        QFETCH(int, lines);
        PressHelpMe();
        QVERIFY(QTest::qWaitForWindowExposed(help_.get()));
        auto* memo = help_->findChild<QPlainTextEdit*>(box);
        QVERIFY(memo);
        QCOMPARE(Lines(memo).size(), lines);
        QCOMPARE(ShownLines(memo), lines);
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        QVERIFY(memo->cursorRect(end).bottom() < memo->viewport()->height());
    }

    // Control names quoted in the use text are the main window's captions, letter for letter
    // (a label's colon aside), so that the user finds what the text names.
    void QuotedNamesAreTheMainWindowsCaptions() {
        PressHelpMe();
        QStringList captions;
        for (const auto* button : main_->findChildren<QAbstractButton*>())
            captions << QString(button->text()).remove(u'&'); // the mnemonic's mark
        for (const auto* group : main_->findChildren<QGroupBox*>())
            captions << group->title();
        for (const auto* label : main_->findChildren<QLabel*>())
            captions << label->text().chopped(label->text().endsWith(u':') ? 1 : 0);
        const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
        int names = 0;
        for (const auto& match : quoted.globalMatch(help_->Memo2->toPlainText())) {
            const QString name = match.captured(1);
            if (name.contains(u'*'))
                continue; // a file name pattern, not a control
            QVERIFY2(captions.contains(name), qPrintable(name));
            ++names;
        }
        QVERIFY(names > 0);
    }

    // Each credit line whole on screen, inside the credits box and clear of the picture.
    void CreditsAreNotCutOff() {
        PressHelpMe();
        QVERIFY(QTest::qWaitForWindowExposed(help_.get()));
        // The group's caption runs along its top edge, left of the credit lines.
        const QRect box = help_->GroupBox3->rect();
        const int right = help_->GroupBox3->contentsRect().right();
        for (const QLabel* shown : {help_->Label1, help_->Label2, help_->Label3, help_->Label4,
                                    help_->Label5, help_->Label6, help_->Label7}) {
            if (shown->text().isEmpty())
                continue;
            QVERIFY2(shown->width() >= shown->sizeHint().width(), qPrintable(shown->text()));
            QVERIFY2(box.contains(shown->geometry()), qPrintable(shown->text()));
            QVERIFY2(shown->geometry().right() <= right, qPrintable(shown->text()));
            QVERIFY2(shown->x() >= help_->Image1->geometry().right(), qPrintable(shown->text()));
        }
    }

    // The project has no web site and no mail address: the credits give none, and lead to the
    // README's section on reporting a fault, which is there.
    void CreditsLeadToTheReadmesSectionOnFaults() {
        PressHelpMe();
        const QRegularExpression address(QStringLiteral("://|www\\.|@|\\.(org|com|net)\\b"));
        for (const QLabel* shown : help_->GroupBox3->findChildren<QLabel*>())
            QVERIFY2(!address.match(shown->text()).hasMatch(), qPrintable(shown->text()));
        QCOMPARE(help_->Label6->text(), QString("Send bugreports to:"));
        QVERIFY(!help_->Label7->text().isEmpty());
        const QRegularExpression section(QStringLiteral("^README: \"([^\"]+)\"$"));
        const QRegularExpressionMatch named = section.match(help_->Label5->text());
        QVERIFY2(named.hasMatch(), qPrintable(help_->Label5->text()));
        QFile readme(QStringLiteral(QUORVANE_README));
        QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList headings =
            QString::fromUtf8(readme.readAll()).split(u'\n').filter(QRegularExpression("^#+ "));
        QVERIFY2(headings.contains("## " + named.captured(1)), qPrintable(headings.join(", ")));
    }

    // Drawn at its own size from the top-left corner of Image1, however large Image1 is.
    void PictureAtItsOwnSizeFromTheTopLeft() {
        PressHelpMe();
        const QImage picture = quorvane::DecodeJpeg(quorvane::HelpPictureJpeg()).Image;
        QCOMPARE(help_->Image1->pixmap().size(), QSize(110, 157));
        help_->Image1->resize(200, 260);
        const QImage shown = help_->Image1->grab().toImage();
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(109, 0), QPoint(0, 156), QPoint(109, 156), QPoint(55, 78)}) {
            QCOMPARE(shown.pixelColor(corner).rgb(), picture.pixelColor(corner).rgb());
        }
        QCOMPARE(shown.pixelColor(150, 200), help_->Image1->palette().color(QPalette::Window));
        QVERIFY(errors_.isEmpty());
    }

    void DamagedPictureIsReportedAndLeavesTheBoxEmpty() {
        QLabel image;
        const auto bytes = quorvane::HelpPictureJpeg();
        quorvane::ui::ShowJpeg(&image, bytes.first(bytes.size() / 2));
        QCOMPARE(errors_, QStringList{"Premature end of JPEG file"});
        QVERIFY(image.pixmap().isNull());
    }

    void ClosingTheMainWindowEndsTheProgram_data() {
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("close box") << false;
        QTest::newRow("Close") << true;
    }

    void ClosingTheMainWindowEndsTheProgram() {
        QFETCH(bool, closeButton);
        bool helpShown = false;
        QVERIFY(EndsByItself({[this] { PressHelpMe(); },
                              [this, &helpShown, closeButton] {
                                  helpShown = help_->isVisible();
                                  if (closeButton)
                                      QTest::mouseClick(MainButton("Button4"), Qt::LeftButton);
                                  else
                                      main_->close();
                              }}));
        QVERIFY(helpShown);
    }

    void ClosingTheHelpWindowDoesNot() {
        bool helpShown = false;
        QVERIFY(!EndsByItself({[this] { PressHelpMe(); },
                               [this, &helpShown] {
                                   helpShown = help_->isVisible();
                                   help_->close();
                               }}));
        QVERIFY(helpShown);
        QVERIFY(main_->isVisible());
        QVERIFY(!help_->isVisible());
    }
};

QTEST_MAIN(THelpWindowTest)
#include "HelpWindowTest.moc"
