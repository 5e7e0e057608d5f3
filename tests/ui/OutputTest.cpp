// Where the frame goes, and how the program ends: "Write To File" (an existing file replaced
// exactly; failures half-way, or where writing is not allowed, shown with the old file kept),
// "Copy To Clipboard" after an edit, the error box, "Help me!" and closing. The failures that
// need a file-size limit or a user other than root run the window in a child process of this
// program ("--child write").
#include "tests/support/Child.h"
#include "tests/ui/MessageLoop.h"
#include "tests/ui/TestMain.h"
#include "tests/ui/WindowFixture.h"

#include "ui/Controls.h"
#include "ui/ErrorReport.h"
#include "ui/TextFile.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using quorvane::test::AvraHeader;
using quorvane::test::Describe;
using quorvane::test::EndsByItself;
using quorvane::test::ReferenceFrame;
using quorvane::test::RunChild;
using quorvane::test::RunnableByAnyUser;
using quorvane::test::TChildResult;
using quorvane::test::TChildRun;
using quorvane::test::TWindowFixture;
using quorvane::ui::TMemo;

namespace {

const QByteArray OldContent = "; the old frame, which must survive\r\n";

// The window in a child process: "Update", then "Write To File" answered with the target.
// Argument: the target. Prints every error shown, one a line.
int WriteChild(const QStringList& arguments) {
    if (arguments.size() != 1)
        return 2;
    TWindowFixture window;
    window.Open();
    window.Click("Button1");
    window.AnswerWith(arguments.at(0));
    window.Click("Button3");
    for (const QString& error : window.Errors)
        std::printf("%s\n", error.toLocal8Bit().constData());
    std::fflush(stdout);
    window.Close();
    return 0;
}
const int WriteChildRegistered = quorvane::test::RegisterChildMode("write", WriteChild);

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

    // What the child showed; as root, with AsNobody, it runs as "nobody".
    static QString InChild(const QString& target, bool asOtherUser, rlim_t fileSizeLimit) {
        TChildRun run;
        const std::filesystem::path self = QCoreApplication::applicationFilePath().toStdString();
        run.Args = {RunnableByAnyUser(self).string(), "--child", "write", target.toStdString()};
        run.AsNobody = asOtherUser;
        run.FileSizeLimit = fileSizeLimit;
        const TChildResult result = RunChild(run);
        if (result.ExitCode != 0)
            return QString::fromStdString("(the child failed: " + Describe(result) + ")");
        return QString::fromLocal8Bit(result.Out);
    }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        // Reachable by the other user of the permission cases.
        ::chmod(QFile::encodeName(dir_->path()).constData(), 0755);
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

    void FailedWriteIsShownAndKeepsTheOldFile_data() {
        QTest::addColumn<QString>("target"); // in the temporary folder
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the disk fills up part-way") << "header.asm"
                                                    << "limit"
                                                    << "File too large";
        QTest::newRow("a folder without write permission, the file writable")
            << "locked/header.asm"
            << "other user"
            << "Permission denied";
        QTest::newRow("a folder without write permission, a new file") << "locked/new.asm"
                                                                       << "other user"
                                                                       << "Permission denied";
        QTest::newRow("a file the user may not write") << "open/readonly.asm"
                                                       << "other user"
                                                       << "Permission denied";
        QTest::newRow("a folder where the file should be") << "folder.asm"
                                                           << "here"
                                                           << "Filename refers to a directory";
    }
    void FailedWriteIsShownAndKeepsTheOldFile() {
        QFETCH(QString, target);
        QFETCH(QString, how);
        QFETCH(QString, reason);
        const QDir dir(dir_->path());
        QVERIFY(dir.mkpath("locked") && dir.mkpath("open") && dir.mkpath("folder.asm"));
        Put(dir.filePath("header.asm"), OldContent);
        Put(dir.filePath("locked/header.asm"), OldContent);
        Put(dir.filePath("open/readonly.asm"), OldContent);
        ::chmod(QFile::encodeName(dir.filePath("locked/header.asm")).constData(), 0666);
        ::chmod(QFile::encodeName(dir.filePath("open/readonly.asm")).constData(), 0444);
        ::chmod(QFile::encodeName(dir.filePath("open")).constData(), 0777);
        ::chmod(QFile::encodeName(dir.filePath("locked")).constData(), 0555);
        const QString path = dir.filePath(target);
        const QStringList before =
            QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden);

        QString shown;
        if (how == "limit") {
            // Less than the frame, more than the old file: the write stops half-way.
            shown = InChild(path, false, rlim_t(OldContent.size() + 100));
        } else if (how == "other user") {
            shown = InChild(path, true, RLIM_INFINITY);
        } else {
            window_.Click("Button1");
            window_.AnswerWith(path);
            window_.Click("Button3");
            shown = window_.Errors.join("\n") + "\n";
        }
        QCOMPARE(shown, QString("Cannot write \"%1\": %2\n").arg(path, reason));
        if (QFileInfo(path).isFile())
            QCOMPARE(Contents(path), OldContent);
        else
            QVERIFY(!QFileInfo::exists(path) || QFileInfo(path).isDir());
        // No half-written temporary file is left beside it.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden),
                 before);
    }
};
QUORVANE_TEST_CLASS(WriteToFile)

class SavingInPlace : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir_;

private slots:
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }
    void cleanup() { dir_.reset(); }

    void SymbolicLinkStaysALinkToTheReplacedFile() {
        const QString real = dir_->filePath("real.asm");
        const QString link = dir_->filePath("link.asm");
        Put(real, OldContent);
        QVERIFY(QFile::link(real, link));
        quorvane::ui::WriteTextFile(link, "new\r\n");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(Contents(real), QByteArray("new\r\n"));
    }

    void PipeIsWrittenInPlaceAndStaysAPipe() {
        const QString pipe = dir_->filePath("pipe");
        const QByteArray name = QFile::encodeName(pipe);
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        quorvane::ui::WriteTextFile(pipe, "through the pipe\r\n");
        char got[64] = {};
        const ssize_t size = ::read(reader, got, sizeof got);
        ::close(reader);
        QCOMPARE(QByteArray(got, int(size)), QByteArray("through the pipe\r\n"));
        struct stat status {};
        QCOMPARE(::lstat(name.constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }

    void NewFileGetsTheUsualPermissions() {
        const QString path = dir_->filePath("new.asm");
        const mode_t mask = ::umask(022);
        quorvane::ui::WriteTextFile(path, "x\r\n");
        ::umask(mask);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0644));
    }
};
QUORVANE_TEST_CLASS(SavingInPlace)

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

    void FailedReadInAPickIsShownModallyAndThePickGoesOn() {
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
        // The pick waits for the box: the label was set only after it was closed.
        QCOMPARE(labelWhileShown, QString("Ints?"));
        QCOMPARE(window_.Find<QLabel>("Label5")->text(), QString("Found."));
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
            helpVisible = Form2->isVisible();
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
            Form2->close();
        }}));
        QVERIFY(window_.Form()->isVisible());
        QVERIFY(!Form2->isVisible());
    }

    void HelpButtonShowsTheHelpWindowInFrontAgainAndAgain() {
        window_.Click("Button5");
        QVERIFY(Form2->isVisible());
        QCOMPARE(Form2->windowTitle(), QString("Help on Quorvane"));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form2));
        window_.Form()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window_.Form()));
        window_.Click("Button5");
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form2));
        Form2->close();
        QVERIFY(!Form2->isVisible());
        window_.Click("Button5");
        QVERIFY(Form2->isVisible());
    }
};
QUORVANE_TEST_CLASS(Closing)

#include "OutputTest.moc"
