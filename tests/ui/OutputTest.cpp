// Where the frame goes, and how the program ends: "Write To File" (the box's text exactly, the
// name proposed, and Qt's dialog asking before it replaces a file), "Copy To Clipboard" after an
// edit, the error box, "Help me!" and closing.
// Every kind of write target, and every failure of a write, is in the bad-file matrix's write
// table (tests/badfiles), which the window and the command-line tool share.
#include "tests/ui/MessageLoop.h"
#include "tests/ui/TestMain.h"
#include "tests/ui/WindowFixture.h"

#include "ui/ByteText.h"
#include "ui/Controls.h"
#include "ui/ErrorReport.h"
#include "ui/FileDialogs.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using quorvane::test::AvraHeader;
using quorvane::test::EndsByItself;
using quorvane::test::ReferenceFrame;
using quorvane::test::TWindowFixture;
using quorvane::ui::TMemo;

namespace {

const QByteArray OldContent = "; the old frame, which must survive\r\n";

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

class WriteToFile : public QObject {
    Q_OBJECT
    TWindowFixture window_;
    std::unique_ptr<QTemporaryDir> dir_;

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        window_.Open();
    }
    void cleanup() {
        window_.Close();
        dir_.reset();
    }

    void ReplacesAnExistingFileWithTheBoxTextByteForByte() {
        const QString path = dir_->filePath("old.asm");
        Put(path, OldContent);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        window_.Click("Button1");
        auto* memo = window_.Find<TMemo>("Memo1");
        memo->moveCursor(QTextCursor::End);
        memo->setFocus();
        QTest::keyClicks(memo, "; edited");
        window_.AnswerWith(path);
        window_.Click("Button3");
        QVERIFY(window_.Errors.isEmpty());
        const QByteArray expected =
            (ReferenceFrame("frame-default.txt") + "; edited").toLocal8Bit();
        QCOMPARE(Contents(path), expected);
        QVERIFY(Contents(path).startsWith(";\r\n; ****")); // no byte-order mark
        QCOMPARE(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                               QFile::WriteUser | QFile::ReadGroup);
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.asm"});
    }

    // The header that the frame is made from is never written over, by its name or a link.
    void RefusesToWriteOverTheHeaderRead_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("its own name") << "m8def.inc";
        QTest::newRow("a link to it") << "link.inc";
    }
    void RefusesToWriteOverTheHeaderRead() {
        QFETCH(QString, target);
        const QString header = dir_->filePath("m8def.inc");
        QVERIFY(QFile::copy(AvraHeader("m8def.inc"), header));
        QVERIFY(QFile::link(header, dir_->filePath("link.inc")));
        const QByteArray original = Contents(header);
        window_.ReadThroughField(header);
        window_.Click("Button1");
        window_.AnswerWith(dir_->filePath(target));
        window_.Click("Button3");
        QCOMPARE(window_.Errors.size(), 1);
        QVERIFY2(window_.Errors.front().contains("it is the header that the frame is made from"),
                 qPrintable(window_.Errors.front()));
        QCOMPARE(Contents(header), original);
    }

    // Through Qt's own dialog, typed and answered as a user would: the name of a file that
    // exists brings the dialog's question first. "No" leaves the file as it was, its bytes and
    // its time, and the dialog open for another name; "Yes" replaces it.
    void ReplacingAFileIsAskedFirst_data() {
        QTest::addColumn<QString>("typed"); // into the name field; old.asm exists
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("reply"); // to the question; NoButton: none may come
        QTest::addColumn<bool>("written");
        QTest::newRow("a new name, written without a question")
            << "new"
            << "new.asm" << int(QMessageBox::NoButton) << true;
        QTest::newRow("an existing file, answered No, stays as it was")
            << "old.asm"
            << "old.asm" << int(QMessageBox::No) << false;
        QTest::newRow("an existing file, answered Yes, is replaced")
            << "old.asm"
            << "old.asm" << int(QMessageBox::Yes) << true;
        QTest::newRow("an existing file's name without its extension, answered Yes")
            << "old"
            << "old.asm" << int(QMessageBox::Yes) << true;
    }
    void ReplacingAFileIsAskedFirst() {
        QFETCH(QString, typed);
        QFETCH(QString, target);
        QFETCH(int, reply);
        QFETCH(bool, written);
        const QString old = dir_->filePath("old.asm");
        Put(old, OldContent);
        const QDateTime oldTime(QDate(2020, 1, 2), QTime(3, 4, 5));
        {
            QFile file(old);
            QVERIFY(file.open(QIODevice::ReadWrite) &&
                    file.setFileTime(oldTime, QFileDevice::FileModificationTime));
        }
        window_.Click("Button1");
        quorvane::ui::TFileDialog::SetTestAnswer({}); // the real dialog
        QString question;
        bool stayedOpen = false;
        // Inside the dialog's loop, and the question's, only what they show is noted; every
        // modal window is closed there, so that a fault fails the test instead of hanging it.
        auto* poll = new QTimer(window_.Form());
        connect(poll, &QTimer::timeout, poll, [&, poll] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll->stop();
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            name->setText(dir_->filePath(typed));
            QTimer answer;
            connect(&answer, &QTimer::timeout, dialog, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible())
                    return;
                question = box->text();
                const auto button = reply == QMessageBox::NoButton
                                        ? QMessageBox::No
                                        : QMessageBox::StandardButton(reply);
                QTest::mouseClick(box->button(button), Qt::LeftButton);
            });
            answer.start(10);
            QTest::keyClick(name, Qt::Key_Return);
            answer.stop();
            stayedOpen = dialog->isVisible();
            if (stayedOpen)
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        poll->start(10);
        window_.Click("Button3");
        delete poll;
        QVERIFY(window_.Errors.isEmpty());
        if (reply == QMessageBox::NoButton) {
            QVERIFY2(question.isEmpty(), qPrintable("asked: " + question));
        } else {
            QVERIFY2(question.contains(target), qPrintable("asked: " + question));
        }
        QCOMPARE(stayedOpen, !written);
        const QString path = dir_->filePath(target);
        const QByteArray frame = ReferenceFrame("frame-default.txt").toLocal8Bit();
        QCOMPARE(Contents(path), written ? frame : OldContent);
        if (!written)
            QCOMPARE(QFileInfo(old).lastModified(), oldTime);
        if (target != "old.asm")
            QCOMPARE(Contents(old), OldContent);
    }

    // Before any save the dialog starts in the folder that the program was started from, not
    // where the header dialog was last (often a folder that the user may not write); after a
    // save it proposes that save's path, so it opens in its folder (the real dialogs:
    // tests/e2e/desktop.sh).
    void SaveDialogStartsInTheStartFolder() {
        const QString started = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_->path()));
        window_.Close();
        window_.Open(); // started from the temporary folder
        QVERIFY(QDir::setCurrent(started));
        window_.ReadThroughField(AvraHeader("m8def.inc"));
        window_.Click("Button1");
        window_.AnswerWith(dir_->filePath("frame.asm"));
        window_.Click("Button3");
        window_.AnswerCancel();
        window_.Click("Button3");
        QCOMPARE(window_.Runs.size(), 3);
        QCOMPARE(window_.Runs.at(0).InitialDir, QString(QUORVANE_AVRA_DIR));
        QCOMPARE(window_.Runs.at(1).InitialDir, dir_->path());
        QCOMPARE(window_.Runs.at(1).FileName, QString("header.asm"));
        QCOMPARE(window_.Runs.at(2).FileName, dir_->filePath("frame.asm"));
        QVERIFY(window_.Errors.isEmpty());
    }

    void ProposesHeaderAsmFirstAndTheNameLastChosenAfterwards() {
        window_.Click("Button1");
        const QString first = dir_->filePath("first.asm");
        window_.AnswerWith(first);
        window_.Click("Button3");
        window_.AnswerCancel();
        window_.Click("Button3");
        QCOMPARE(window_.Runs.size(), 2);
        QCOMPARE(window_.Runs.at(0).Title, QString("Write code to a file"));
        QCOMPARE(window_.Runs.at(0).FileName, QString("header.asm"));
        QCOMPARE(window_.Runs.at(0).Filters.value(0), QString("Assembler Source Files (*.asm)"));
        QCOMPARE(window_.Runs.at(1).FileName, first);
        QCOMPARE(Contents(first), ReferenceFrame("frame-default.txt").toLocal8Bit());
    }
};
QUORVANE_TEST_CLASS(WriteToFile)

class Clipboard : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    void CopyAfterAnEditCopiesTheEditedTextAsTheBoxKeepsIt() {
        window_.ReadThroughField(AvraHeader("m8def.inc"));
        window_.Click("CheckBox2");
        window_.Click("CheckBox3");
        window_.Click("Button1");
        auto* memo = window_.Find<TMemo>("Memo1");
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(memo, "; my project");
        QTest::keyClick(memo, Qt::Key_Return);
        QGuiApplication::clipboard()->setText("what was there");
        window_.Click("Button2");
        const QString expected = "; my project\r\n" + ReferenceFrame("frame-atmega8.txt");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        const QTextCursor cursor = memo->textCursor();
        QCOMPARE(cursor.selectionStart(), 0);
        QCOMPARE(cursor.selectionEnd(), memo->document()->characterCount() - 1);
    }

    void CopyOfAnEmptyBoxLeavesTheClipboardAsItWas() {
        window_.Click("Button1");
        auto* memo = window_.Find<TMemo>("Memo1");
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Delete);
        QCOMPARE(memo->Text(), QString());
        QGuiApplication::clipboard()->setText("what was there");
        window_.Click("Button2");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("what was there"));
    }

    // Ctrl+C of a selection: the box's CR LF line ends, and U+FFFD for a kept byte, as the
    // button gives them; Qt's own copy would give LF and a "?".
    void CopyOfASelectionGivesItsLinesAsTheButtonDoes() {
        auto* memo = window_.Find<TMemo>("Memo1");
        memo->SetLines({quorvane::ui::TextFromBytes("; caf\xE9"), "; second", "; third"});
        memo->setFocus();
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(2);
        cursor.setPosition(memo->document()->findBlockByNumber(1).position() + 4,
                           QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("caf\uFFFD\r\n; se"));
    }
};
QUORVANE_TEST_CLASS(Clipboard)

class ErrorBox : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() {
        window_.Open();
        quorvane::ui::SetErrorSink({}); // the real box
    }
    void cleanup() { window_.Close(); }

    void FailedReadInAPickIsShownModally() {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString labelWhileShown;
        // Inside the box's own loop only what it shows is noted, and the box is closed: an
        // assertion here could leave it open and the test hanging.
        auto* poll = new QTimer(window_.Form());
        connect(poll, &QTimer::timeout, poll, [&, poll] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll->stop();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            labelWhileShown = window_.Find<QLabel>("Label5")->text();
            box->done(QMessageBox::Ok);
        });
        poll->start(10);
        window_.AnswerWith("/nonexistent/m8def.inc");
        window_.PickType("ATMEGA8");
        QCOMPARE(title, QString("Quorvane"));
        QCOMPARE(text,
                 QString("Cannot open \"/nonexistent/m8def.inc\": No such file or directory"));
        QCOMPARE(icon, QMessageBox::Critical);
        // The window showed the failed read, which found nothing, before the box came.
        QCOMPARE(labelWhileShown, QString("n.f.!"));
        QCOMPARE(window_.Find<QLabel>("Label5")->text(), QString("n.f.!"));
    }
};
QUORVANE_TEST_CLASS(ErrorBox)

class Closing : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    void MainWindowClosingEndsTheProgram_data() {
        QTest::addColumn<bool>("closeBox"); // else the "Close" button
        QTest::addColumn<bool>("helpShown");
        QTest::newRow("Close") << false << false;
        QTest::newRow("Close while the help window is shown") << false << true;
        QTest::newRow("the close box while the help window is shown") << true << true;
    }
    void MainWindowClosingEndsTheProgram() {
        QFETCH(bool, closeBox);
        QFETCH(bool, helpShown);
        bool helpVisible = false;
        QVERIFY(EndsByItself({[&] {
            if (helpShown)
                window_.Click("Button5");
            helpVisible = window_.Help()->isVisible();
            if (closeBox)
                window_.Form()->close(); // what the window system's close request does
            else
                window_.Click("Button4");
        }}));
        QVERIFY(!window_.Form()->isVisible());
        QCOMPARE(helpVisible, helpShown);
    }

    void ClosingTheHelpWindowOnlyHidesIt() {
        QVERIFY(!EndsByItself({[&] {
            window_.Click("Button5");
            window_.Help()->close();
        }}));
        QVERIFY(window_.Form()->isVisible());
        QVERIFY(!window_.Help()->isVisible());
        // The program goes on as before: "Close" still ends it.
        QVERIFY(EndsByItself({[&] { window_.Click("Button4"); }}));
    }

    void HelpButtonShowsTheHelpWindowInFrontAgainAndAgain() {
        window_.Click("Button5");
        QVERIFY(window_.Help()->isVisible());
        QCOMPARE(window_.Help()->windowTitle(), QString("Help on Quorvane"));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window_.Help()));
        window_.Form()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window_.Form()));
        window_.Click("Button5");
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window_.Help()));
        window_.Help()->close();
        QVERIFY(!window_.Help()->isVisible());
        window_.Click("Button5");
        QVERIFY(window_.Help()->isVisible());
    }
};
QUORVANE_TEST_CLASS(Closing)

#include "OutputTest.moc"
