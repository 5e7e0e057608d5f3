// Bad files through the main window, driven with real clicks under the offscreen platform; the
// file dialogs are answered through the window's test seam, and errors land in a list in place
// of the modal box. The cases that need a user other than root, or a file-size limit, run the
// same steps in a child process of this program ("--child read" and "--child write"), which
// prints what it saw, one line a fact.
//
// A header that cannot be read shows one error naming the file and the reason; the text box
// keeps its frame, the prompt stays armed and the next read works. A header that reads but is
// odd leaves the window as its clean equivalent leaves it; one that is no device header is a
// failed read. Bytes that are not UTF-8 are kept on
// their way through the type box and the text box: the file written from the box equals the
// core's frame for the same header and settings, byte for byte. Every target of the
// write table ends as the file writer's own run of it does, with the same message, and the box
// keeps its text and the buttons stay.
#include "tests/ui/TestMain.h"
#include "tests/ui/WindowFixture.h"

#include "Samples.h"
#include "tests/fileio/WriteCases.h"
#include "tests/support/Child.h"

#include "device/DeviceTypes.h"
#include "generate/SourceFrame.h"
#include "header/HeaderDevice.h"
#include "header/HeaderScanner.h"
#include "ui/Controls.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/resource.h>

using namespace quorvane::test;
namespace fs = std::filesystem;

namespace {

QString Path(const fs::path& path) {
    return QString::fromStdString(path.string());
}

QString BoxText(const TWindowFixture& window) {
    return window.Find<quorvane::ui::TMemo>("Memo1")->Text();
}

// What a read leaves in the window, then the frame that "Update" writes from it.
QStringList Shown(TWindowFixture& window) {
    QStringList shown{window.Find<quorvane::ui::TLabel>("Label5")->text(),
                      window.Find<quorvane::ui::TComboBox>("ComboBox2")->currentText()};
    QString enabled;
    for (const char* name : {"GroupBox3", "GroupBox4"})
        enabled += window.Find<QGroupBox>(name)->isEnabled() ? 'E' : '-';
    for (int box = 2; box <= 17; ++box) {
        const QByteArray name = "CheckBox" + QByteArray::number(box);
        enabled += window.Find<QCheckBox>(name.constData())->isEnabled() ? 'E' : '-';
    }
    window.Click("Button1");
    return shown << enabled << BoxText(window);
}

// A read of `path` after a good read and "Update": the errors shown, whether the box kept its
// frame, whether the prompt is still armed, and what the next read shows.
QStringList ReadAfterAGoodOne(const QString& path) {
    TWindowFixture window;
    window.Open();
    window.ReadThroughField(AvraHeader("m8def.inc"));
    window.Click("Button1");
    const QString frame = BoxText(window);
    window.ReadThroughField(path);
    QStringList seen = window.Errors;
    seen << (BoxText(window) == frame ? "box kept" : "box changed");
    const qsizetype errors = window.Errors.size();
    window.ReadThroughField(AvraHeader("tn13def.inc"));
    // The field's click opened the dialog, which took the answer.
    seen << (window.PendingAnswers() == 0 ? "prompt armed" : "prompt disarmed");
    seen << "next read: " + window.Find<quorvane::ui::TLabel>("Label5")->text() + " " +
                window.Find<quorvane::ui::TComboBox>("ComboBox2")->currentText();
    seen << window.Errors.mid(errors);
    window.Close();
    return seen;
}

// "Update", then "Write To File" onto `path`: the errors shown, whether the box kept its text
// and whether both output buttons are still there to try again.
QStringList WriteAfterUpdate(const QString& path) {
    TWindowFixture window;
    window.Open();
    window.ReadThroughField(AvraHeader("m8def.inc"));
    window.Click("Button1");
    const QString frame = BoxText(window);
    window.AnswerWith(path);
    window.Click("Button3");
    QStringList seen = window.Errors;
    seen << (BoxText(window) == frame ? "box kept" : "box changed");
    seen << (window.Find<QPushButton>("Button2")->isEnabled() &&
                     window.Find<QPushButton>("Button3")->isEnabled()
                 ? "buttons enabled"
                 : "buttons disabled");
    window.Close();
    return seen;
}

int PrintLines(const QStringList& lines) {
    for (const QString& line : lines)
        std::printf("%s\n", line.toLocal8Bit().constData());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const int ReadRegistered = RegisterChildMode("read", [](const QStringList& arguments) {
    return arguments.size() == 1 ? PrintLines(ReadAfterAGoodOne(arguments.at(0))) : 2;
});
const int WriteRegistered = RegisterChildMode("write", [](const QStringList& arguments) {
    return arguments.size() == 1 ? PrintLines(WriteAfterUpdate(arguments.at(0))) : 2;
});

QStringList InChild(const char* mode, const QString& path, bool asNobody, rlim_t fileSizeLimit) {
    TChildRun run;
    const fs::path self = QCoreApplication::applicationFilePath().toStdString();
    run.Args = {RunnableByAnyUser(self).string(), "--child", mode, path.toStdString()};
    run.AsNobody = asNobody;
    run.FileSizeLimit = fileSizeLimit;
    const TChildResult result = RunChild(run);
    if (result.ExitCode != 0)
        return {QString::fromStdString("(the child failed: " + Describe(result) + ")")};
    return QString::fromLocal8Bit(result.Out).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class UnreadableHeader : public QObject {
    Q_OBJECT

private slots:
    void IsShownAndTheWindowGoesOn_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(UnreadableSamples().size()); ++row)
            QTest::newRow(UnreadableSamples()[std::size_t(row)].Name.c_str()) << row;
    }
    void IsShownAndTheWindowGoesOn() {
        QFETCH(int, row);
        const TUnreadableSample& sample = UnreadableSamples()[std::size_t(row)];
        TScratchDir dir;
        const QString path = Path(sample.Make(dir.Path()));
        const QStringList seen =
            sample.AsNobody ? InChild("read", path, true, RLIM_INFINITY) : ReadAfterAGoodOne(path);
        const QString error = QString::fromStdString(sample.Action + " \"") + path +
                              QString::fromStdString("\": " + sample.Reason);
        QCOMPARE(seen,
                 (QStringList{error, "box kept", "prompt armed", "next read: Found. ATTINY13"}));
    }
};
QUORVANE_TEST_CLASS(UnreadableHeader)

class OddHeader : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    void ShowsWhatItsCleanTextShows_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(OddSamples().size()); ++row)
            QTest::newRow(OddSamples()[std::size_t(row)].Name.c_str()) << row;
    }
    void ShowsWhatItsCleanTextShows() {
        QFETCH(int, row);
        const TOddSample& sample = OddSamples()[std::size_t(row)];
        TScratchDir dir;
        fs::create_directory(dir / "odd");
        fs::create_directory(dir / "clean");
        WriteBytes(dir / "odd" / "xdef.inc", sample.Content());
        WriteBytes(dir / "clean" / "xdef.inc", sample.Clean);

        window_.ReadThroughField(Path(dir / "clean" / "xdef.inc"));
        const QStringList clean = Shown(window_);
        window_.Close();
        window_.Open();
        window_.ReadThroughField(Path(dir / "odd" / "xdef.inc"));
        QCOMPARE(Shown(window_), clean);
        QCOMPARE(window_.Errors, QStringList());
    }

    void GigabyteIsReadToItsEndAndTheWindowAnswers() {
        TScratchDir dir;
        fs::create_directory(dir / "big");
        fs::create_directory(dir / "clean");
        WriteGigabyteHeader(dir / "big" / "gdef.inc");
        QVERIFY(fs::file_size(dir / "big" / "gdef.inc") >= std::uintmax_t{1} << 30);
        WriteBytes(dir / "clean" / "gdef.inc", GigabyteClean);
        window_.ReadThroughField(Path(dir / "clean" / "gdef.inc"));
        const QStringList clean = Shown(window_);
        window_.Close();
        window_.Open();

        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        window_.ReadThroughField(Path(dir / "big" / "gdef.inc"));
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        fs::remove(dir / "big" / "gdef.inc");

        QCOMPARE(window_.Errors, QStringList());
        QCOMPARE(Shown(window_), clean);
#if !defined(__SANITIZE_ADDRESS__)
        // The scan keeps a block and one line's head, whatever the file's size. (Under
        // AddressSanitizer the allocator's own bookkeeping makes the figure meaningless.)
        QVERIFY2(
            after.ru_maxrss - before.ru_maxrss < 16 * 1024,
            qPrintable(QString("peak grew by %1 KiB").arg(after.ru_maxrss - before.ru_maxrss)));
#endif
    }

    void BytesThatAreNotUtf8AreKeptAsTheCommandLineToolKeepsThem_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("typeBox");
        // A device name is letters, digits and "_", as avra takes it: the first other byte ends
        // it. The SRAM comment keeps every byte.
        QTest::newRow("not UTF-8 in the device name and the SRAM comment")
            << QByteArray(".device ATM\xC9GA8\r\n.equ SRAM_START = 0x0060 ; caf\xE9\r\n")
            << QString("ATM");
        // In the SRAM comment: Latin-1 "\u00E9", a surrogate in UTF-8, F8.
        QTest::newRow("valid and invalid UTF-8 mixed")
            << QByteArray::fromStdString(HighBytesHeader()) << QString("AT");
        // Line and paragraph separators and the marks that Qt's text box keeps for its frames
        // would each become a line end or vanish there.
        QTest::newRow("valid UTF-8 that the text box takes for its own marks")
            << QByteArray(".device ATmega8\n.equ SRAM_START = 0x60 ; a\xE2\x80\xA8"
                          "b\xE2\x80\xA9"
                          "c\xEF\xB7\x90"
                          "d\xEF\xB7\x91"
                          "e \xF0\x9F\x98\x80\n")
            << QString("ATMEGA8");
    }
    void BytesThatAreNotUtf8AreKeptAsTheCommandLineToolKeepsThem() {
        QFETCH(QByteArray, header);
        QFETCH(QString, typeBox);
        TScratchDir dir;
        WriteBytes(dir / "hdef.inc", header.toStdString());
        window_.ReadThroughField(Path(dir / "hdef.inc"));
        QCOMPARE(window_.Find<quorvane::ui::TComboBox>("ComboBox2")->currentText(), typeBox);
        window_.Click("Button1");
        window_.AnswerWith(Path(dir / "window.asm"));
        window_.Click("Button3");
        QCOMPARE(window_.Errors, QStringList());

        // The core's frame of that header.
        const quorvane::TFrameOptions options;
        const quorvane::THeader read = quorvane::ReadHeaderFile((dir / "hdef.inc").string());
        const std::string core = quorvane::LinesToCrLfText(
            quorvane::BuildSourceFrame(quorvane::DeviceOf(read), options));
        QCOMPARE(QByteArray::fromStdString(ReadBytes(dir / "window.asm")),
                 QByteArray::fromStdString(core));

        // The desktop's clipboard takes text: each kept byte is a replacement character there.
        window_.Click("Button2");
        const QString box = BoxText(window_);
        const QString clipboard = QGuiApplication::clipboard()->text();
        QCOMPARE(clipboard.size(), box.size());
        for (qsizetype at = 0; at < box.size(); ++at) {
            const bool kept = box.at(at).unicode() >= 0xDC80 && box.at(at).unicode() <= 0xDCFF;
            QCOMPARE(clipboard.at(at), kept ? QChar(QChar::ReplacementCharacter) : box.at(at));
        }
    }
};
QUORVANE_TEST_CLASS(OddHeader)

// A file that is no device header is a failed read: its message in the error box, and, after a
// good read and "Update", a frame of the failed read's record: the include of the file that the
// user picked and nothing of the earlier file.
class NotAHeader : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    void IsAFailedRead_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(NotHeaderSamples().size()); ++row)
            QTest::newRow(NotHeaderSamples()[std::size_t(row)].Name.c_str()) << row;
    }
    void IsAFailedRead() {
        QFETCH(int, row);
        const TNotHeaderSample& sample = NotHeaderSamples()[std::size_t(row)];
        TScratchDir dir;
        WriteBytes(dir / "xdef.inc", sample.Content());
        window_.ReadThroughField(AvraHeader("m8def.inc"));
        window_.Click("Button1");
        const QString path = Path(dir / "xdef.inc");
        window_.ReadThroughField(path);
        QCOMPARE(window_.Errors,
                 QStringList{path + QString::fromStdString(": not a device header (" +
                                                           sample.Reason + ")")});
        window_.Click("Button1");
        const QStringList lines = BoxText(window_).split(QStringLiteral("\r\n"));
        QVERIFY(lines.contains(QStringLiteral(".INCLUDE \"xdef.inc\" ; Header for ")));
        // Nothing of the ATmega8: no stack, no ports, its SRAM start neither.
        for (const QString& line : lines) {
            QVERIFY2(!line.contains(QStringLiteral("SP")) &&
                         !line.contains(QStringLiteral("DDR")) &&
                         !line.contains(QStringLiteral("0X0060")),
                     qPrintable(line));
        }
    }
};
QUORVANE_TEST_CLASS(NotAHeader)

// The table of write targets (tests/fileio/WriteCases.h) through "Write To File", after a read
// of avra's ATmega8 header and "Update": the box's bytes are the command-line tool's frame.
// Whatever the outcome, the box keeps its text and both output buttons stay.
class WriteTable : public QObject {
    Q_OBJECT

private slots:
    void EndsAsTheRowSays_data() {
        QTest::addColumn<int>("run");
        const std::vector<TWriteRun> runs = WriteRuns();
        for (int run = 0; run < int(runs.size()); ++run)
            QTest::newRow(NameOf(runs[std::size_t(run)]).c_str()) << run;
    }
    void EndsAsTheRowSays() {
        QFETCH(int, run);
        const TWriteScene scene(WriteRuns().at(std::size_t(run)));
        if (!scene.Skip().empty())
            QSKIP(scene.Skip().c_str());
        const std::string& frame = M8Frame();

        const QString path = Path(scene.Path());
        QStringList seen = scene.AsNobody() || scene.FileSizeLimit() != RLIM_INFINITY
                               ? InChild("write", path, scene.AsNobody(), scene.FileSizeLimit())
                               : WriteAfterUpdate(path);

        QCOMPARE(seen.mid(seen.size() - 2), (QStringList{"box kept", "buttons enabled"}));
        const QString message = seen.mid(0, seen.size() - 2).join('\n');
        std::string problems;
        for (const std::string& problem : scene.Problems(message.toStdString(), frame))
            problems += problem + '\n';
        QCOMPARE(QString::fromStdString(problems), QString());
    }
};
QUORVANE_TEST_CLASS(WriteTable)

#include "WindowBadFilesTest.moc"
