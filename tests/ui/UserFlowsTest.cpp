// The window as a user works it: the register and init fields checked by the tool's own rule, the
// ports of a device with more than two in one frame, the syntax box and the file name in the GNU
// frame's build line, the notes line as it grows, and the keyboard. Frames are compared with
// the built command-line tool's for the same header and settings.
#include "tests/support/Child.h"
#include "tests/ui/TestMain.h"
#include "tests/ui/WindowFixture.h"

#include "ui/ByteText.h"
#include "ui/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using quorvane::test::AvraHeader;
using quorvane::test::TWindowFixture;
using quorvane::ui::TComboBox;
using quorvane::ui::TMemo;

namespace {

QByteArray Bytes(const QString& text) {
    return QByteArray::fromStdString(quorvane::ui::BytesFromText(text));
}

QString Frame(const TWindowFixture& window) {
    return window.Find<TMemo>("Memo1")->Text();
}

QString Notes(const TWindowFixture& window) {
    return window.Find<QPlainTextEdit>("Memo2")->toPlainText();
}

// The built tool's run: its exit status and standard output.
quorvane::test::TChildResult Tool(const std::vector<std::string>& options) {
    quorvane::test::TChildRun tool;
    tool.Args = {QUORVANE_CLI};
    tool.Args.insert(tool.Args.end(), options.begin(), options.end());
    return quorvane::test::RunChild(tool);
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Replaces a field's text as typing does.
void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

} // namespace

class BadSettings : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    // Each row: what the fields hold, and whether the tool refuses it (exit 2). The window
    // refuses exactly what the tool refuses: the box keeps the last good frame, the notes line
    // says which text is wrong, and that field has the focus; what the tool takes, the window
    // writes as the tool does.
    void AreRefusedAsTheToolRefusesThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reg");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a name with a semicolon") << "x;y"
                                                 << "R16" << true;
        QTest::newRow("no name") << ""
                                 << "R16" << true;
        QTest::newRow("a pointer register's half as the name") << "ZL"
                                                               << "R16" << true;
        QTest::newRow("a register as the name") << "R17"
                                                << "R16" << true;
        QTest::newRow("a name that starts with a digit") << "1st"
                                                         << "R16" << true;
        QTest::newRow("a register past R31") << "rmp"
                                             << "R99" << true;
        QTest::newRow("a word as the register") << "foo"
                                                << "foo" << true;
        QTest::newRow("a word in the register box") << "rmp"
                                                    << "foo" << true;
        QTest::newRow("no register") << "rmp"
                                     << "" << true;
        QTest::newRow("a name and register the tool takes") << "tmp"
                                                            << "r20" << false;
        QTest::newRow("a low register, which the tool takes with a note") << "_a1"
                                                                          << "R5" << false;
    }
    void AreRefusedAsTheToolRefusesThem() {
        QFETCH(QString, name);
        QFETCH(QString, reg);
        QFETCH(bool, refused);
        const QString header = AvraHeader("m8def.inc");
        const quorvane::test::TChildResult tool =
            Tool({"--header", header.toStdString(), "--register-name", name.toStdString(),
                  "--register", reg.toStdString()});
        QCOMPARE(tool.ExitCode, refused ? 2 : 0);

        window_.ReadThroughField(header);
        window_.Click("Button1");
        const QString good = Frame(window_);
        auto* nameField = window_.Find<QLineEdit>("Edit3");
        auto* registerBox = window_.Find<TComboBox>("ComboBox1");
        TypeInto(nameField, name);
        TypeInto(registerBox->lineEdit(), reg);
        QCOMPARE(nameField->text(), name);
        QCOMPARE(registerBox->currentText(), reg);
        window_.Click("Button1");
        QVERIFY(window_.Errors.isEmpty());
        if (!refused) {
            QCOMPARE(Bytes(Frame(window_)), QByteArray::fromStdString(tool.Out));
            return;
        }
        QCOMPARE(Frame(window_), good);
        const bool nameWrong = tool.Err.find("register name") != std::string::npos;
        QVERIFY2(Notes(window_).startsWith("\"" + (nameWrong ? name : reg) + "\""),
                 qPrintable(Notes(window_)));
        QVERIFY(Notes(window_).contains("The box keeps the last frame."));
        // The edit part of the register box stands for its box.
        const QWidget* focus = QApplication::focusWidget();
        const QWidget* field = nameWrong ? static_cast<QWidget*>(nameField) : registerBox;
        QVERIFY(focus && (focus == field || focus->parentWidget() == field));
    }

    // Refused before any frame was written: the box stays empty, and the output buttons stay
    // disabled.
    void RefusedFirstUpdateWritesNoFrame() {
        TypeInto(window_.Find<QLineEdit>("Edit3"), "x;y");
        window_.Click("Button1");
        QCOMPARE(Frame(window_), QString());
        QVERIFY(!window_.Find<QPushButton>("Button2")->isEnabled());
        QVERIFY(!window_.Find<QPushButton>("Button3")->isEnabled());
        QVERIFY2(Notes(window_).endsWith("No frame is written."), qPrintable(Notes(window_)));
    }
};
QUORVANE_TEST_CLASS(BadSettings)

namespace {

// A row of the init settings' table: a header, the syntax, what the init fields and the
// interrupt box hold, and for a refused row the control that must take the focus and how the
// note begins. Settings that pass leave Focus and Note empty.
struct TInitRow {
    const char* Name;
    const char* Header; // "data/NAME", a fixture of the test data; else one of avra's headers
    bool Gnu = false;
    const char* Clock = "";
    const char* Divide = "";
    const char* Usart = "";
    const char* Tick = "";
    bool Watchdog = false;
    bool Interrupts = true;
    const char* Focus = "";
    const char* Note = "";
};

const std::array<TInitRow, 15> InitRows = {{
    {.Name = "clock, USART, tick and watchdog",
     .Header = "m8def.inc",
     .Clock = "8000000",
     .Usart = "9600",
     .Tick = "1000",
     .Watchdog = true},
    {.Name = "GNU, with avr-libc's names for the watchdog",
     .Header = "tn2313def.inc",
     .Gnu = true,
     .Clock = "1000000",
     .Usart = "9600",
     .Watchdog = true},
    {.Name = "the clock divided", .Header = "m328Pdef.inc", .Clock = "2000000", .Divide = "8"},
    {.Name = "the second USART, spaces around the numbers",
     .Header = "m162def.inc",
     .Clock = " 4000000 ",
     .Usart = "1:19200 "},
    {.Name = "AVR8X: the clock set, the USART's pin an output",
     .Header = "data/avr8x-tn816.inc",
     .Clock = "10000000",
     .Usart = "9600",
     .Watchdog = true},
    {.Name = "XMEGA: USARTC0 and the watchdog, in GNU syntax",
     .Header = "data/xmega-x128d3.inc",
     .Gnu = true,
     .Clock = "2000000",
     .Usart = "9600",
     .Watchdog = true},
    {.Name = "AVR8X: a clock that its prescaler cannot give",
     .Header = "data/avr8x-tn816.inc",
     .Clock = "7000000",
     .Focus = "Edit4",
     .Note = "A clock of 7000000 Hz: the "},
    {.Name = "a clock with a unit",
     .Header = "m8def.inc",
     .Clock = "16MHz",
     .Focus = "Edit4",
     .Note = "Not a clock in Hz: \"16MHz\""},
    {.Name = "a USART past the fourth",
     .Header = "m8def.inc",
     .Clock = "8000000",
     .Usart = "4:9600",
     .Focus = "Edit6",
     .Note = "Not a USART's number: \"4\""},
    {.Name = "a tick rate of nought",
     .Header = "m8def.inc",
     .Clock = "8000000",
     .Tick = "0",
     .Focus = "Edit7",
     .Note = "Not a tick rate in Hz"},
    {.Name = "a baud rate without a clock",
     .Header = "m8def.inc",
     .Usart = "9600",
     .Focus = "Edit4",
     .Note = "A USART at 9600 baud: the rate comes from the clock"},
    {.Name = "a tick without interrupts",
     .Header = "m8def.inc",
     .Clock = "1000000",
     .Tick = "1000",
     .Interrupts = false,
     .Focus = "CheckBox1",
     .Note = "A tick of 1000 Hz: the tick is an interrupt"},
    {.Name = "a divisor that is no power of two",
     .Header = "m328Pdef.inc",
     .Clock = "8000000",
     .Divide = "3",
     .Focus = "Edit5",
     .Note = "Dividing the clock by 3: the "},
    {.Name = "a USART on a part without one",
     .Header = "tn13def.inc",
     .Clock = "1000000",
     .Usart = "9600",
     .Focus = "Edit6",
     .Note = "A USART at 9600 baud: the ATTINY13 has no USART"},
    {.Name = "a baud rate more than 2 % off",
     .Header = "m8def.inc",
     .Clock = "16000000",
     .Usart = "115200",
     .Focus = "Edit6",
     .Note = "A USART at 115200 baud: the "},
}};

} // namespace

class InitSettings : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    // Each row of InitRows: the tool takes the same values as options: what it writes, the window
    // writes byte for byte; what it refuses (exit 2), the window refuses, keeping the last good
    // frame.
    void AreTheToolsOptions_data() {
        QTest::addColumn<int>("row");
        for (std::size_t row = 0; row < InitRows.size(); ++row)
            QTest::newRow(InitRows[row].Name) << int(row);
    }
    void AreTheToolsOptions() {
        QFETCH(int, row);
        const TInitRow& settings = InitRows[std::size_t(row)];
        const QString header = settings.Header, clock = settings.Clock, divide = settings.Divide,
                      usart = settings.Usart, tick = settings.Tick, focus = settings.Focus,
                      note = settings.Note;
        const bool gnu = settings.Gnu, watchdog = settings.Watchdog,
                   interrupts = settings.Interrupts;
        const QString path = header.startsWith("data/")
                                 ? QStringLiteral(QUORVANE_TEST_DATA) + header.mid(4)
                                 : AvraHeader(header.toLatin1().constData());
        std::vector<std::string> options = {"--header", path.toStdString()};
        if (gnu)
            options.insert(options.end(), {"--syntax", "gnu"});
        const std::vector<std::pair<const char*, QString>> values = {
            {"--clock", clock}, {"--clock-divide", divide}, {"--usart", usart}, {"--tick", tick}};
        for (const auto& [option, value] : values) {
            if (!value.trimmed().isEmpty())
                options.insert(options.end(), {option, value.trimmed().toStdString()});
        }
        if (watchdog)
            options.insert(options.end(), {"--watchdog", "off"});
        if (!interrupts)
            options.push_back("--no-interrupts");
        const quorvane::test::TChildResult tool = Tool(options);
        QCOMPARE(tool.ExitCode, focus.isEmpty() ? 0 : 2);

        window_.ReadThroughField(path);
        if (gnu)
            window_.Click("CheckBox18");
        window_.Click("Button1");
        const QString good = Frame(window_);
        QVERIFY(!good.isEmpty());
        const std::vector<std::pair<const char*, QString>> fields = {
            {"Edit4", clock}, {"Edit5", divide}, {"Edit6", usart}, {"Edit7", tick}};
        for (const auto& [name, value] : fields)
            TypeInto(window_.Find<QLineEdit>(name), value);
        window_.Find<QCheckBox>("CheckBox19")->setChecked(watchdog);
        window_.Find<QCheckBox>("CheckBox1")->setChecked(interrupts);
        window_.Click("Button1");
        QVERIFY2(window_.Errors.isEmpty(), qPrintable(window_.Errors.join('\n')));
        if (focus.isEmpty()) {
            QCOMPARE(Bytes(Frame(window_)), QByteArray::fromStdString(tool.Out));
            QVERIFY(Frame(window_) != good);
            return;
        }
        QCOMPARE(Frame(window_), good);
        QVERIFY2(Notes(window_).startsWith(note), qPrintable(Notes(window_)));
        QVERIFY2(Notes(window_).endsWith("The box keeps the last frame."),
                 qPrintable(Notes(window_)));
        const QWidget* at = QApplication::focusWidget();
        QVERIFY2(at && at->objectName() == focus, qPrintable(at ? at->objectName() : "none"));
    }

    // Emptied again, the fields ask for nothing: the frame is the one without routines.
    void EmptyFieldsGiveTheFrameWithoutRoutines() {
        const QString path = AvraHeader("m8def.inc");
        window_.ReadThroughField(path);
        window_.Click("Button1");
        const QString plain = Frame(window_);
        TypeInto(window_.Find<QLineEdit>("Edit4"), "8000000");
        window_.Click("Button1");
        QVERIFY(Frame(window_) != plain);
        TypeInto(window_.Find<QLineEdit>("Edit4"), "  ");
        window_.Click("Button1");
        QCOMPARE(Frame(window_), plain);
        QCOMPARE(Bytes(plain),
                 QByteArray::fromStdString(Tool({"--header", path.toStdString()}).Out));
    }
};
QUORVANE_TEST_CLASS(InitSettings)

class EveryPort : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    // The ATmega8's ports B, C and D in one frame: ticks on each port stay while a group shows
    // another, and the frame is the tool's with every tick.
    void ThreePortsOfAnAtmega8GoIntoOneFrame() {
        const QString header = AvraHeader("m8def.inc");
        window_.ReadThroughField(header);
        QCOMPARE(window_.Find<QComboBox>("ComboBox3")->currentText(), QString("C"));
        window_.Click("CheckBox12"); // C2
        window_.Click("CheckBox3");  // B1
        window_.ChoosePort("ComboBox3", 'D');
        window_.Click("CheckBox13"); // D3
        window_.Click("CheckBox17"); // D7
        window_.Click("Button1");
        QVERIFY(window_.Errors.isEmpty());
        const quorvane::test::TChildResult tool =
            Tool({"--header", header.toStdString(), "--output-pins", "B1,C2,D3,D7"});
        QCOMPARE(tool.ExitCode, 0);
        QCOMPARE(Bytes(Frame(window_)), QByteArray::fromStdString(tool.Out));
        QVERIFY(Frame(window_).contains("(1<<DDC2) ; Direction Port C"));
        QCOMPARE(Notes(window_), QString());
    }

    // Where the device has ports A and B, ticks on them give the frame of the groups as they
    // were designed, A on the left and B on the right.
    void PortsAAndBStayAsDesigned() {
        const QString header = AvraHeader("m16def.inc");
        window_.ReadThroughField(header);
        window_.Click("CheckBox10"); // A0
        window_.Click("CheckBox9");  // B7
        window_.Click("Button1");
        const quorvane::test::TChildResult tool =
            Tool({"--header", header.toStdString(), "--output-pins", "A0,B7"});
        QCOMPARE(Bytes(Frame(window_)), QByteArray::fromStdString(tool.Out));
    }
};
QUORVANE_TEST_CLASS(EveryPort)

class SyntaxBox : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    // Ticking or unticking GNU (.S) writes the box again once it holds a frame, the tool's
    // frame of that syntax each time; before the first "Update" it writes nothing.
    void TogglingRewritesTheFrame() {
        const QString header = AvraHeader("m8def.inc");
        window_.ReadThroughField(header);
        window_.Click("CheckBox18");
        QCOMPARE(Frame(window_), QString());
        window_.Click("CheckBox18");
        window_.Click("Button1");
        const std::string avrasm = Tool({"--header", header.toStdString()}).Out;
        const std::string gnu = Tool({"--header", header.toStdString(), "--syntax", "gnu"}).Out;
        QCOMPARE(Bytes(Frame(window_)), QByteArray::fromStdString(avrasm));
        window_.Click("CheckBox18");
        QCOMPARE(Bytes(Frame(window_)), QByteArray::fromStdString(gnu));
        window_.Click("CheckBox18");
        QCOMPARE(Bytes(Frame(window_)), QByteArray::fromStdString(avrasm));
    }

    // In GNU mode "Write To File" offers *.S first; the frame's build line names the file that
    // the user chose, as the tool's -o does, and the next "Update" keeps that name.
    void BuildLineNamesTheChosenFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("blink.S") << "blink.S";
        QTest::newRow("the proposed main.S") << "main.S";
        QTest::newRow("a name with blanks") << "my blink.S";
    }
    void BuildLineNamesTheChosenFile() {
        QFETCH(QString, name);
        const QString header = AvraHeader("m8def.inc");
        window_.ReadThroughField(header);
        window_.Click("CheckBox18");
        window_.Click("Button1");
        QTemporaryDir mine, tools;
        const QString path = QDir(mine.path()).filePath(name);
        window_.AnswerWith(path);
        window_.Click("Button3");
        QVERIFY(window_.Errors.isEmpty());
        const quorvane::test::TDialogRun& run = window_.Runs.last();
        QCOMPARE(run.FileName, QString("main.S"));
        QVERIFY2(run.Filters.first().contains("(*.S)"), qPrintable(run.Filters.join(';')));
        const QString toolPath = QDir(tools.path()).filePath(name);
        QCOMPARE(Tool({"--header", header.toStdString(), "--syntax", "gnu", "-o",
                       toolPath.toStdString()})
                     .ExitCode,
                 0);
        QCOMPARE(FileBytes(path), FileBytes(toolPath));
        QCOMPARE(Bytes(Frame(window_)), FileBytes(toolPath));
        window_.Click("Button1");
        QCOMPARE(Bytes(Frame(window_)), FileBytes(toolPath));
        // Back in avrasm the filter offers *.asm first again.
        window_.Click("CheckBox18");
        window_.AnswerCancel();
        window_.Click("Button3");
        QVERIFY(window_.Runs.last().Filters.first().contains("(*.asm)"));
    }

    // A name that the build line cannot hold is refused as the tool refuses it, and nothing
    // is written.
    void NameThatTheBuildLineCannotHoldIsRefused() {
        const QString header = AvraHeader("m8def.inc");
        window_.ReadThroughField(header);
        window_.Click("CheckBox18");
        window_.Click("Button1");
        const QString frame = Frame(window_);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("a\"b.S");
        QCOMPARE(
            Tool({"--header", header.toStdString(), "--syntax", "gnu", "-o", path.toStdString()})
                .ExitCode,
            2);
        window_.AnswerWith(path);
        window_.Click("Button3");
        QCOMPARE(window_.Errors.size(), 1);
        QVERIFY2(window_.Errors.first().contains("quote"), qPrintable(window_.Errors.first()));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(Frame(window_), frame);
    }

    // Where the settings are refused as the syntax box changes, the box keeps the frame of the
    // other syntax, and "Write To File" does not write it under this syntax's name.
    void RefusedSettingsAtTheToggleWriteNothing() {
        window_.ReadThroughField(AvraHeader("m8def.inc"));
        window_.Click("Button1");
        const QString avrasm = Frame(window_);
        TypeInto(window_.Find<QLineEdit>("Edit3"), "x;y");
        window_.Click("CheckBox18");
        QCOMPARE(Frame(window_), avrasm);
        QVERIFY(Notes(window_).startsWith("\"x;y\""));
        window_.Click("Button3");
        QVERIFY(window_.Runs.isEmpty() ||
                window_.Runs.last().Kind != quorvane::ui::TFileDialog::TKind::Save);
        QCOMPARE(window_.Errors.size(), 1);
        QVERIFY2(window_.Errors.first().contains("press Update first"),
                 qPrintable(window_.Errors.first()));
    }

    // A build line that the user edited in the box is left as the user wrote it.
    void EditedBuildLineStays() {
        window_.ReadThroughField(AvraHeader("m8def.inc"));
        window_.Click("CheckBox18");
        window_.Click("Button1");
        auto* box = window_.Find<TMemo>("Memo1");
        box->moveCursor(QTextCursor::Start);
        QTest::keyClicks(box, "; mine");
        const QString edited = box->Text();
        QTemporaryDir dir;
        window_.AnswerWith(QDir(dir.path()).filePath("blink.S"));
        window_.Click("Button3");
        QCOMPARE(box->Text(), edited);
        QCOMPARE(FileBytes(QDir(dir.path()).filePath("blink.S")), Bytes(edited));
    }
};
QUORVANE_TEST_CLASS(SyntaxBox)

class NotesGrowth : public QObject {
    Q_OBJECT
    TWindowFixture window_;
    QTemporaryDir dir_;

    // A header whose device the type table lacks, naming `past` vectors past its table's end:
    // a note for each.
    QString HeaderWithNotes(int past) {
        QString text = ".device ATmega9999\n.equ INT_VECTORS_SIZE = 2\n.equ INT0addr = 1\n";
        for (int vector = 0; vector < past; ++vector)
            text += QString(".equ V%1addr = %2\n").arg(vector).arg(2 + vector);
        const QString path = dir_.filePath(QString("n%1def.inc").arg(past));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toLatin1()) < 0)
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    // The line shows every note: it grows to five lines, and scrolls beyond them, taking the
    // height from the text box; "Written to" comes below the notes.
    void ShowsEveryNote_data() {
        QTest::addColumn<int>("past");
        QTest::addColumn<int>("shown"); // lines shown at once
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("three notes") << 3 << 3 << false;
        QTest::newRow("four notes, and Written to") << 4 << 5 << false;
        QTest::newRow("eight notes") << 8 << 5 << true;
    }
    void ShowsEveryNote() {
        QFETCH(int, past);
        QFETCH(int, shown);
        QFETCH(bool, scrolls);
        auto* notes = window_.Find<QPlainTextEdit>("Memo2");
        auto* box = window_.Find<QPlainTextEdit>("Memo1");
        const int boxHeight = box->height();
        const int notesHeight = notes->height();
        const QRect buttonPlace = window_.Find<QWidget>("Button1")->geometry();
        window_.ReadThroughField(HeaderWithNotes(past));
        window_.Click("Button1");
        window_.AnswerWith(dir_.filePath("frame.asm"));
        window_.Click("Button3");
        QVERIFY(window_.Errors.isEmpty());
        const QStringList lines = Notes(window_).split('\n');
        QCOMPARE(lines.size(), past + 1);
        QVERIFY(lines.last().startsWith("Written to "));
        QVERIFY2(lines.first().contains("past its INT_VECTORS_SIZE"), qPrintable(lines.first()));
        const int lineHeight = notes->fontMetrics().lineSpacing();
        const int room = notes->viewport()->height();
        QVERIFY2(room >= std::min(shown, past + 1) * lineHeight,
                 qPrintable(QString("%1 pixels for %2 lines").arg(room).arg(shown)));
        QVERIFY(room < 6 * lineHeight);
        QCOMPARE(notes->verticalScrollBar()->maximum() > 0, scrolls);
        // The text box gave the height, and the buttons kept their place.
        QVERIFY(box->height() < boxHeight);
        QCOMPARE(box->height() + notes->height(), boxHeight + notesHeight);
        QCOMPARE(window_.Find<QWidget>("Button1")->geometry(), buttonPlace);
    }

    // The notes speak of the window's controls: none of the tool's option words, where the
    // tool's own note on the same header names its --vectors.
    void SpeakOfTheWindowsOwnControls() {
        const QString path = dir_.filePath("m8def.inc");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(".device ATmega8\n.equ INT0addr = 0x0001\n.equ INT_VECTORS_SIZE = 21\n");
        file.close();
        window_.ReadThroughField(path);
        window_.Click("Button1");
        QCOMPARE(Notes(window_), QString("ATMEGA8 is in the type table with 18 vectors, and its "
                                         "header names 20: the frame has the header's"));
        const quorvane::test::TChildResult tool = Tool({"--header", path.toStdString()});
        QVERIFY2(tool.Err.find("--vectors table gives the table's") != std::string::npos,
                 tool.Err.c_str());
    }

    // After a failed read the line holds one note, the read's error, at the read and at the
    // next "Update"; nothing about a device.
    void FailedReadLeavesItsErrorAlone() {
        window_.ReadThroughField(AvraHeader("m8def.inc"));
        window_.Find<TComboBox>("ComboBox1")->setEditText("R5"); // a note of its own
        window_.Click("Button1");
        QVERIFY(!Notes(window_).isEmpty());
        window_.ReadThroughField(dir_.filePath("gonedef.inc"));
        QCOMPARE(window_.Errors.size(), 1);
        QCOMPARE(Notes(window_), window_.Errors.first());
        window_.Click("Button1");
        QCOMPARE(Notes(window_), window_.Errors.first());
    }
};
QUORVANE_TEST_CLASS(NotesGrowth)

class KeyboardPath : public QObject {
    Q_OBJECT
    TWindowFixture window_;

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

private slots:
    void init() {
        window_.Open();
        window_.Form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.Form()));
    }
    void cleanup() { window_.Close(); }

    // From the header field by keys alone: a type stepped to with the arrows and picked with
    // Enter, the frame by Alt+U, the GNU box by Alt+G, the file by Alt+W, the help by F1.
    void EveryStepByKeys() {
        window_.Find<QWidget>("Edit1")->setFocus();
        Press(Qt::Key_Tab, Qt::NoModifier); // the family buttons
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("RadioButton7"));
        Press(Qt::Key_Tab, Qt::NoModifier); // the type box, or its edit part
        const QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus->objectName() == "ComboBox2" ||
                focus->parentWidget()->objectName() == "ComboBox2");
        for (int step = 0; step < 3; ++step)
            Press(Qt::Key_Down, Qt::NoModifier);
        QVERIFY(window_.Runs.isEmpty());
        window_.AnswerWith(AvraHeader("m8def.inc").replace("m8def", "2323def"));
        Press(Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(window_.Runs.size(), 1);
        QCOMPARE(window_.Runs.first().FileName, QString("2323def.inc"));
        // A mnemonic clicks its button as the mouse does, a moment later.
        Press(Qt::Key_U);
        QTRY_VERIFY2(Frame(window_).contains("Header for AT90S2323"),
                     qPrintable(Frame(window_).left(300)));
        Press(Qt::Key_G);
        QTRY_VERIFY(window_.Find<QCheckBox>("CheckBox18")->isChecked());
        QTRY_VERIFY(Frame(window_).startsWith("; Build with: avr-gcc"));
        window_.AnswerCancel();
        Press(Qt::Key_W);
        QTRY_COMPARE(window_.Runs.size(), 2);
        QCOMPARE(window_.Runs.last().Kind, quorvane::ui::TFileDialog::TKind::Save);
        Press(Qt::Key_F1, Qt::NoModifier);
        QTRY_VERIFY(window_.Help()->isVisible());
        QVERIFY(window_.Errors.isEmpty());
    }

    // Every button and the GNU box has a mnemonic of its own.
    void MnemonicsAreOneEach() {
        QStringList letters;
        for (const char* name :
             {"Button1", "Button2", "Button3", "CheckBox18", "Button5", "Button4"}) {
            const QString text = window_.Find<QAbstractButton>(name)->text();
            const qsizetype mark = text.indexOf(u'&');
            QVERIFY2(mark >= 0 && mark + 1 < text.size(), name);
            letters << text.mid(mark + 1, 1).toUpper();
        }
        QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());
    }
};
QUORVANE_TEST_CLASS(KeyboardPath)

#include "UserFlowsTest.moc"
