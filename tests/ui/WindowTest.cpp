// The main window's flows, one class a flow, driven with real clicks and keystrokes: the start
// state and the window's size, "Update", a read through the header field and the window update,
// the type list with its family buttons and typed completion, and failed reads.
#include "tests/ui/TestMain.h"
#include "tests/ui/WindowFixture.h"

#include "cli/Run.h"
#include "cli/Sources.h"
#include "device/DeviceTypes.h"
#include "ui/Controls.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using quorvane::test::AvraHeader;
using quorvane::test::ReferenceFrame;
using quorvane::test::TWindowFixture;
using quorvane::ui::TComboBox;
using quorvane::ui::TEdit;
using quorvane::ui::TMemo;

namespace {

// The boxes of the pin group designed for port A (GroupBox4) or port B (GroupBox3).
QStringList PinBoxNames(char port) {
    QStringList names;
    const int first = port == 'B' ? 2 : 10;
    for (int pin = 0; pin < 8; ++pin)
        names << QString("CheckBox%1").arg(first + pin);
    return names;
}

// "11111100": which of the eight pin boxes of a port are enabled, pin 0 first.
QString EnabledPins(const TWindowFixture& window, char port) {
    QString pins;
    // In Qt a widget also counts as disabled when its parent is, so the digit tells whether the
    // user could click the box, not just how the box itself was set.
    for (const QString& name : PinBoxNames(port))
        pins += window.Find<QCheckBox>(name.toLatin1())->isEnabled() ? '1' : '0';
    return pins;
}

// "C:CD": the port that a pin group's chooser shows, and the ports it offers.
QString Chooser(const TWindowFixture& window, const char* name) {
    auto* chooser = window.Find<QComboBox>(name);
    QString offered;
    for (int row = 0; row < chooser->count(); ++row)
        offered += chooser->itemText(row);
    return chooser->currentText() + ":" + offered;
}

// The text comes with CR LF line ends, which is why the expected fragments in the tests below
// spell out "\r\n".
QString MemoText(const TWindowFixture& window) {
    return window.Find<TMemo>("Memo1")->Text();
}

// Ticks pin "C6" with the mouse: in the group that shows port C, or in the left group with C
// chosen there.
void TickPin(TWindowFixture& window, const QString& pin) {
    const QString port = pin.left(1);
    const int number = pin.mid(1).toInt();
    if (window.Find<QComboBox>("ComboBox4")->currentText() == port) {
        window.Click(PinBoxNames('B').at(number).toLatin1());
        return;
    }
    if (window.Find<QComboBox>("ComboBox3")->currentText() != port)
        window.ChoosePort("ComboBox3", port.front().toLatin1());
    window.Click(PinBoxNames('A').at(number).toLatin1());
}

// Every port's ticked pins, as the groups show them port by port ("B0", "C6"), sorted.
QStringList TickedPins(TWindowFixture& window) {
    QStringList ticked;
    const auto read = [&](const char* chooser, char group) {
        const QString port = window.Find<QComboBox>(chooser)->currentText();
        for (int pin = 0; pin < 8; ++pin)
            if (window.Find<QCheckBox>(PinBoxNames(group).at(pin).toLatin1())->isChecked())
                ticked << port + QString::number(pin);
    };
    read("ComboBox4", 'B');
    auto* left = window.Find<QComboBox>("ComboBox3");
    QStringList ports;
    for (int row = 0; row < left->count(); ++row)
        ports << left->itemText(row);
    for (const QString& port : ports) {
        if (left->currentText() != port)
            window.ChoosePort("ComboBox3", port.front().toLatin1());
        read("ComboBox3", 'A');
    }
    ticked.removeDuplicates();
    ticked.sort();
    return ticked;
}

QString NotesOf(const TWindowFixture& window) {
    return window.Find<QPlainTextEdit>("Memo2")->toPlainText();
}

// Where two frames part: the first line that differs, or the line that one has beyond the
// other's end ("line 10: \".INCLUDE ...\" instead of \"...\"").
QString FirstDifference(const QString& shown, const QString& expected) {
    const QStringList a = shown.split("\r\n"), b = expected.split("\r\n");
    // Both texts go into the message through one arg() call, which fills its places in a single
    // pass, so a "%1" inside a shown line is not taken for a place to fill.
    for (qsizetype line = 0; line < std::max(a.size(), b.size()); ++line)
        if (a.value(line, "(none)") != b.value(line, "(none)"))
            return QString("line %1: \"%2\" instead of \"%3\"")
                .arg(line + 1)
                .arg(a.value(line, "(none)"), b.value(line, "(none)"));
    return "the same lines";
}

} // namespace

class StartState : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    void ControlsReadAsDesigned() {
        auto* form = window_.Form();
        QCOMPARE(form->windowTitle(), QString("Quorvane"));
        QCOMPARE(window_.Find<TEdit>("Edit1")->text(), QString("(Click to select)"));
        auto* types = window_.Find<TComboBox>("ComboBox2");
        QCOMPARE(types->currentText(), QString("(Select)"));
        QCOMPARE(types->count(), quorvane::AvrTypeCount);
        QCOMPARE(types->itemText(0), QString("AT90S1200"));
        QCOMPARE(types->itemText(quorvane::AvrTypeCount - 1), QString("AT90USB1287"));
        QCOMPARE(types->SelectedItem(), QString());
        QVERIFY(window_.Find<QRadioButton>("RadioButton7")->isChecked());
        QCOMPARE(window_.Find<QLabel>("Label5")->text(), QString("Ints?"));
        QCOMPARE(window_.Find<QLineEdit>("Edit3")->text(), QString("rmp"));
        QCOMPARE(window_.Find<TComboBox>("ComboBox1")->currentText(), QString("R16"));
        QVERIFY(window_.Find<QCheckBox>("CheckBox1")->isChecked());
        for (const char* group : {"GroupBox3", "GroupBox4"})
            QVERIFY(window_.Find<QGroupBox>(group)->isEnabled());
        QCOMPARE(Chooser(window_, "ComboBox3"), QString("A:A"));
        QCOMPARE(Chooser(window_, "ComboBox4"), QString("B:B"));
        QCOMPARE(window_.Find<QCheckBox>("CheckBox10")->text(), QString("A0"));
        QCOMPARE(window_.Find<QCheckBox>("CheckBox9")->text(), QString("B7"));
        QCOMPARE(window_.Find<QPlainTextEdit>("Memo2")->toPlainText(), QString());
        for (const QString& name : PinBoxNames('A') + PinBoxNames('B')) {
            auto* box = window_.Find<QCheckBox>(name.toLatin1());
            QVERIFY2(box->isEnabled() && !box->isChecked(), qPrintable(name));
        }
        QCOMPARE(MemoText(window_), QString());
        // A monospaced face for the text box (Liberation Mono for "Courier New"), the sans-serif
        // face for the rest, both at 8 points.
        const QFontInfo fixed(window_.Find<TMemo>("Memo1")->font());
        QVERIFY2(fixed.fixedPitch(), qPrintable(fixed.family()));
        QCOMPARE(fixed.pointSize(), 8);
        const QFontInfo sans(window_.Find<QPushButton>("Button1")->font());
        QVERIFY2(!sans.fixedPitch(), qPrintable(sans.family()));
        QCOMPARE(sans.pointSize(), 8);
        QVERIFY(window_.Find<QPushButton>("Button1")->isEnabled());
        QVERIFY(!window_.Find<QPushButton>("Button2")->isEnabled());
        QVERIFY(!window_.Find<QPushButton>("Button3")->isEnabled());
        // The header field prompts from the start.
        window_.AnswerCancel();
        window_.Click("Edit1");
        QCOMPARE(window_.Runs.size(), 1);
    }

    // The command-line tool without frame options starts where a fresh window starts, and so
    // writes the frame that "Update" shows, with and without a header read first.
    void CommandLineToolStartsFromTheWindowsControls() {
        // An empty argument list gives the tool's defaults. Each is compared with the control that
        // holds the same setting, so changing a default on one side alone fails here.
        const quorvane::cli::TCliOptions options = quorvane::cli::ParseArguments({});
        QCOMPARE(window_.Find<QLineEdit>("Edit3")->text(),
                 QString::fromStdString(options.Frame.RegisterName));
        QCOMPARE(window_.Find<TComboBox>("ComboBox1")->currentText(),
                 QString::fromStdString(options.Frame.Register));
        QCOMPARE(window_.Find<QCheckBox>("CheckBox1")->isChecked(), options.Frame.UsesInterrupts);
        for (const char port : {'A', 'B'}) {
            // The array is indexed by pin number, and PinBoxNames is in the same order, so one
            // index serves both.
            const quorvane::TPinChecks& pins = options.Frame.OutputPins.Of(port);
            for (int pin = 0; pin < 8; ++pin) {
                const QString name = PinBoxNames(port).at(pin);
                QCOMPARE(window_.Find<QCheckBox>(name.toLatin1())->isChecked(),
                         pins[std::size_t(pin)]);
            }
        }

        window_.Click("Button1");
        // The empty first argument stands for sources with nothing read, the state of a window
        // whose header field was never used.
        QCOMPARE(MemoText(window_),
                 QString::fromStdString(quorvane::cli::MakeFrameText({}, options)));
        window_.ReadThroughField(AvraHeader("m8def.inc"));
        window_.Click("Button1");
        // The same header goes through the tool's own parsing and reading, so this compares the
        // two whole paths from file to frame and not just the last step.
        const quorvane::cli::TCliOptions withHeader =
            quorvane::cli::ParseArguments({"--header", AvraHeader("m8def.inc").toStdString()});
        const std::string written =
            quorvane::cli::MakeFrameText(quorvane::cli::ReadSources(withHeader), withHeader);
        QCOMPARE(MemoText(window_), QString::fromStdString(written));
    }

    // The window opens at its designed size; a larger window gives the room to the text box,
    // the notes line below it widens, the buttons keep to the bottom and "Help me!" and "Close"
    // to the bottom right corner; everything else stays where it stands. The least size is the
    // designed width, and the text box a few lines high: the rows below it move up.
    void WindowStandsAsDesignedAndItsTextBoxTakesMoreRoom() {
        auto* form = window_.Form();
        QCOMPARE(form->pos(), QPoint(95, 4));
        // DejaVu Sans (Condensed) 8 points measures 13 pixels: the designed size.
        QCOMPARE(form->size(), QSize(647, 739));
        QCOMPARE(form->minimumWidth(), 647);
        QVERIFY2(form->minimumHeight() < 739 - 300,
                 qPrintable(QString::number(form->minimumHeight())));
        QList<QWidget*> controls = form->findChildren<QWidget*>(QRegularExpression("^[A-Z]"));
        // The designed controls, the port choosers, the notes line and the syntax box.
        QCOMPARE(controls.size(), 58);
        QHash<QWidget*, QRect> before;
        for (QWidget* control : controls) {
            before[control] = control->geometry();
            // Every control lies within its parent, so none is cut off by a wrong number.
            QVERIFY2(control->parentWidget()->rect().contains(control->geometry()),
                     qPrintable(control->objectName()));
        }
        form->resize(400, 300);
        QCOMPARE(form->size(), form->minimumSize());
        const int shorter = 739 - form->minimumHeight();
        auto* box = window_.Find<QPlainTextEdit>("Memo1");
        QVERIFY(box->height() >= 3 * box->fontMetrics().lineSpacing());
        const QHash<QString, QRect> least = {
            {"Memo1", before[box].adjusted(0, 0, 0, -shorter)},
            {"Memo2", before[window_.Find<QWidget>("Memo2")].translated(0, -shorter)},
        };
        for (QWidget* control : controls) {
            const bool below =
                control->parentWidget() == form && before[control].top() > before[box].bottom();
            const QRect expected = least.contains(control->objectName())
                                       ? least[control->objectName()]
                                   : below ? before[control].translated(0, -shorter)
                                           : before[control];
            QCOMPARE(control->geometry(), expected);
            QVERIFY2(form->rect().contains(control->geometry()) || control->parentWidget() != form,
                     qPrintable(control->objectName()));
        }

        form->resize(647 + 200, 739 + 100);
        const QHash<QString, QRect> moved = {
            {"Memo1", before[window_.Find<QWidget>("Memo1")].adjusted(0, 0, 200, 100)},
            {"Memo2", before[window_.Find<QWidget>("Memo2")].adjusted(0, 100, 200, 100)},
            {"Button1", before[window_.Find<QWidget>("Button1")].translated(0, 100)},
            {"Button2", before[window_.Find<QWidget>("Button2")].translated(0, 100)},
            {"Button3", before[window_.Find<QWidget>("Button3")].translated(0, 100)},
            {"CheckBox18", before[window_.Find<QWidget>("CheckBox18")].translated(0, 100)},
            {"Button5", before[window_.Find<QWidget>("Button5")].translated(200, 100)},
            {"Button4", before[window_.Find<QWidget>("Button4")].translated(200, 100)},
        };
        for (QWidget* control : controls)
            QCOMPARE(control->geometry(), moved.value(control->objectName(), before[control]));
        form->resize(647, 739);
        for (QWidget* control : controls)
            QCOMPARE(control->geometry(), before[control]);
    }

    // Qt makes radio buttons exclude each other among those with the same parent. A family button
    // moved to another parent would leave two of them checked at once.
    void FamilyButtonsShareOneParentAndExcludeEachOther() {
        auto* group = window_.Find<QGroupBox>("GroupBox2");
        for (int n = 1; n <= 8; ++n) {
            auto* button = window_.Find<QRadioButton>(QString("RadioButton%1").arg(n).toLatin1());
            QCOMPARE(button->parentWidget(), group);
        }
        // RadioButton7 is the one checked at start, so this click has to clear it.
        window_.Click("RadioButton2");
        QVERIFY(!window_.Find<QRadioButton>("RadioButton7")->isChecked());
    }

    void TabOrderFollowsTheDesign() {
        // Left to right, then top to bottom: the header field, the family buttons, the row of
        // the type box, the left pin group, the right one, the init routines' row, the text box,
        // the row of buttons.
        const QStringList expected =
            QStringList{"Edit1", "RadioButton7", "ComboBox2", "Edit3", "ComboBox1", "CheckBox1"} +
            QStringList{"ComboBox3"} + PinBoxNames('A') + QStringList{"ComboBox4"} +
            PinBoxNames('B') + QStringList{"Edit4", "Edit5", "Edit6", "Edit7", "CheckBox19"} +
            QStringList{"Memo1", "Button1", "CheckBox18", "Button5", "Button4", "Edit1"};
        // The output buttons are disabled at start and take no focus; the family buttons are
        // one stop, at the selected one.
        window_.Form()->activateWindow();
        window_.Find<QWidget>("Edit1")->setFocus();
        QStringList visited{"Edit1"};
        for (int step = 1; step < expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // The edit part of a combo box stands for its box.
            if (focus && qobject_cast<TComboBox*>(focus->parentWidget()))
                focus = focus->parentWidget();
            visited << (focus ? focus->objectName() : QString("(none)"));
        }
        QCOMPARE(visited, expected);
    }
};
// Registration happens while the program's static objects are set up, before main looks the class
// up by the name given here.
QUORVANE_TEST_CLASS(StartState)

class UpdateFlow : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    // With nothing read, "Update" still writes a complete frame. It is also the step that enables
    // Button2 and Button3.
    void UpdateBeforeAnyReadWritesTheDefaultFrame() {
        window_.Click("Button1");
        QCOMPARE(MemoText(window_), ReferenceFrame("frame-default.txt"));
        QVERIFY(window_.Find<QPushButton>("Button2")->isEnabled());
        QVERIFY(window_.Find<QPushButton>("Button3")->isEnabled());
        // No device, so no port to set up, whatever boxes are ticked.
        window_.Click("CheckBox2");
        // CheckBox2 is B0 and CheckBox10 is A0, so one pin of each port is ticked when the frame
        // is written again.
        window_.Click("CheckBox10");
        window_.Click("Button1");
        QCOMPARE(MemoText(window_), ReferenceFrame("frame-default.txt"));
        QVERIFY(!MemoText(window_).contains("Direction Port"));
    }

    void HeaderAndTickedPinsGiveTheirFrame() {
        window_.ReadThroughField(AvraHeader("m8def.inc"));
        window_.Click("CheckBox3"); // B1, before B0: the mask is in pin order all the same
        window_.Click("CheckBox2");
        window_.Click("Button1");
        // The reference holds both B0 and B1, so a mask built in click order would differ from it.
        QCOMPARE(MemoText(window_), ReferenceFrame("frame-atmega8.txt"));
        QVERIFY(window_.Errors.isEmpty());
    }

    // Each row clicks some of port B's boxes and names the line that must follow. CheckBox9,
    // CheckBox2 and CheckBox5 are B7, B0 and B3, and the mask lists them as 0, 3, 7. Without a
    // tick the mask is written as 0 and the line stays in the frame.
    void MasksFollowTheTicksAtUpdate_data() {
        QTest::addColumn<QStringList>("clicks"); // pin boxes, in click order
        QTest::addColumn<QString>("portB");      // the port-B line of the frame
        QTest::newRow("none") << QStringList() << "\tldi rmp,0 ; Direction Port B";
        QTest::newRow("ticked and unticked again")
            << QStringList{"CheckBox2", "CheckBox2"} << "\tldi rmp,0 ; Direction Port B";
        QTest::newRow("B7, B0, B3 in that order")
            << QStringList{"CheckBox9", "CheckBox2", "CheckBox5"}
            << "\tldi rmp,(1<<DDB0)|(1<<DDB3)|(1<<DDB7) ; Direction Port B";
    }
    void MasksFollowTheTicksAtUpdate() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, portB);
        window_.ReadThroughField(AvraHeader("m16def.inc"));
        for (const QString& box : clicks)
            window_.Click(box.toLatin1());
        window_.Click("Button1");
        // The "\r\n" ties the match to the end of the line, so a line with something after the
        // expected text does not pass.
        QVERIFY2(MemoText(window_).contains(portB + "\r\n"), qPrintable(MemoText(window_)));
        // No row touches port A, and the ATmega16 has that port, so its line is there with a zero
        // mask each time.
        QVERIFY(MemoText(window_).contains("\tldi rmp,0 ; Direction Port A\r\n"));
    }

    // A read keeps the ticks of the ports and pins that the device has and clears the others,
    // and the notes line says which; the frame of the next "Update" has no note about them, and
    // a later read of a device with those pins does not bring the cleared ticks back.
    void ReadClearsTheTicksTheDeviceLacks_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("ticks"); // ticked after the first read
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("note"); // after the second read
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("a port and a pin dropped")
            << AvraHeader("m16def.inc") << QStringList{"A7", "B7", "B1"}
            << AvraHeader("tn13def.inc")
            << "The ticks of A7 and B7 are cleared: ATTINY13 has no such pins."
            << QStringList{"B1"};
        QTest::newRow("one pin dropped, another port kept")
            << AvraHeader("m8def.inc") << QStringList{"C6", "D7", "B0"}
            << AvraHeader("m8def.inc").replace("m8def", "m48def") << QString()
            << QStringList{"C6", "D7", "B0"};
        QTest::newRow("ports past B dropped")
            << AvraHeader("m8def.inc") << QStringList{"C0", "D1", "B2"} << AvraHeader("tn13def.inc")
            << "The ticks of C0 and D1 are cleared: ATTINY13 has no such pins."
            << QStringList{"B2"};
    }
    void ReadClearsTheTicksTheDeviceLacks() {
        QFETCH(QString, first);
        QFETCH(QStringList, ticks);
        QFETCH(QString, second);
        QFETCH(QString, note);
        QFETCH(QStringList, kept);
        window_.ReadThroughField(first);
        for (const QString& pin : ticks)
            TickPin(window_, pin);
        window_.ReadThroughField(second);
        QCOMPARE(NotesOf(window_), note);
        window_.Click("Button1");
        QVERIFY2(!NotesOf(window_).contains(" has no "), qPrintable(NotesOf(window_)));
        kept.sort();
        QCOMPARE(TickedPins(window_), kept);
        // Back to the first device: the cleared ticks stay cleared.
        window_.ReadThroughField(first);
        QCOMPARE(TickedPins(window_), kept);
    }

    // The frame takes the register name, the register and the interrupt setting from the controls
    // at the moment of "Update"; no earlier event has to have stored them.
    void RegisterFieldsAndInterruptBoxAreReadAsTheyStand() {
        auto* name = window_.Find<QLineEdit>("Edit3");
        QTest::mouseDClick(name, Qt::LeftButton); // selects the word
        QTest::keyClicks(name, "tmp");
        auto* reg = window_.Find<TComboBox>("ComboBox1");
        reg->setFocus();
        // With the old text selected, the typed letters replace "R16" instead of being added to
        // it.
        reg->lineEdit()->selectAll();
        QTest::keyClicks(reg, "r2"); // completes to the first item that begins so
        // The box is ticked at start, so this click turns interrupts off.
        window_.Click("CheckBox1");
        window_.Click("Button1");
        const QString frame = MemoText(window_);
        // The register appears as "r20": the completion adds the "0" and leaves the typed small
        // letter as it is.
        QVERIFY2(frame.contains("\r\n.DEF tmp = r20 ; Multipurpose register\r\n"),
                 qPrintable(frame));
        QVERIFY(!frame.contains("sei"));
        // The jump has to follow the label directly. The match spans both line ends, so a line
        // left between them would break it.
        QVERIFY(frame.contains("\r\nLoop:\r\n\trjmp loop ; go back to loop\r\n"));
    }

    void SecondUpdateDiscardsEdits() {
        window_.Click("Button1");
        const QString first = MemoText(window_);
        auto* memo = window_.Find<TMemo>("Memo1");
        // The click goes to the viewport, the part of a text box that receives mouse events, and
        // puts the caret into the text.
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::keyClicks(memo, "my own words");
        // Makes sure that the typing reached the text box. Without this check the last comparison
        // could pass with nothing to discard.
        QVERIFY(MemoText(window_) != first);
        window_.Click("Button1");
        QCOMPARE(MemoText(window_), first);
    }
};
QUORVANE_TEST_CLASS(UpdateFlow)

class HeaderRead : public QObject {
    Q_OBJECT
    TWindowFixture window_;
    // A new folder for each test, removed with its files when the pointer is reset.
    std::unique_ptr<QTemporaryDir> dir_;

    // Writes the bytes as given and returns the full path. The file is closed when the function
    // returns, so its content is on disk before a test passes the path on. A failure ends the
    // program, since the test would then read something else than it meant to.
    QString Write(const QString& name, const QByteArray& text) {
        QFile file(dir_->filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        window_.Open();
    }
    void cleanup() {
        // The window closes before the folder goes, so it never outlives the files it has read.
        window_.Close();
        dir_.reset();
    }

    void ClickOpensTheHeaderDialogInTheAssemblersFolder() {
        window_.AnswerCancel();
        window_.Click("Edit1");
        QCOMPARE(window_.Runs.size(), 1);
        const auto& run = window_.Runs.first();
        QCOMPARE(run.Title, QString("Select a include file"));
        // With nothing read yet and no type picked, the proposal is a pattern and not a file name.
        QCOMPARE(run.FileName, QString("*def.inc"));
        QCOMPARE(run.Filters, QStringList{"Include files (*def.inc)"});
        QCOMPARE(run.InitialDir, QString(QUORVANE_AVRA_DIR));
    }

    void ReadShowsWhatTheHeaderHolds_data() {
        QTest::addColumn<QString>("header"); // an avra header, or "@" + a fixture's text
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("label");
        // Each pin group: its port and those its chooser offers ("C:CD"), whether it is
        // enabled, and which of its boxes are, pin 0 first.
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("leftEnabled");
        QTest::addColumn<QString>("leftPins");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("rightEnabled");
        QTest::addColumn<QString>("rightPins");
        QTest::newRow("ATmega8: ports B, C and D, no port A") << "m8def.inc"
                                                              << "ATMEGA8"
                                                              << "Found."
                                                              << "C:CD" << true << "11111110"
                                                              << "B:BD" << true << "11111111";
        QTest::newRow("ATmega328P: ports B, C and D") << "m328Pdef.inc"
                                                      << "ATMEGA328P"
                                                      << "Found."
                                                      << "C:CD" << true << "11111110"
                                                      << "B:BD" << true << "11111111";
        QTest::newRow("ATtiny13: B0 to B5 only") << "tn13def.inc"
                                                 << "ATTINY13"
                                                 << "Found."
                                                 << "A:A" << false << "00000000"
                                                 << "B:B" << true << "11111100";
        QTest::newRow("ATtiny2313: A0 to A2, ports B and D") << "tn2313def.inc"
                                                             << "ATTINY2313"
                                                             << "Found."
                                                             << "A:AD" << true << "11100000"
                                                             << "B:BD" << true << "11111111";
        QTest::newRow("ATmega16: ports A to D") << "m16def.inc"
                                                << "ATMEGA16"
                                                << "Found."
                                                << "A:ACD" << true << "11111111"
                                                << "B:BCD" << true << "11111111";
        QTest::newRow("a device the table does not hold, shown upper case")
            << "@.device AtFoo99\n.equ PORTA3 = 3\n"
            << "ATFOO99"
            << "n.f.!"
            << "A:A" << true << "00010000"
            << "B:B" << false << "00000000";
    }
    void ReadShowsWhatTheHeaderHolds() {
        QFETCH(QString, header);
        QFETCH(QString, device);
        QFETCH(QString, label);
        QFETCH(QString, left);
        QFETCH(bool, leftEnabled);
        QFETCH(QString, leftPins);
        QFETCH(QString, right);
        QFETCH(bool, rightEnabled);
        QFETCH(QString, rightPins);
        const QString path = header.startsWith('@') ? Write("foodef.inc", header.mid(1).toLatin1())
                                                    : AvraHeader(header.toLatin1());
        window_.ReadThroughField(path);
        QVERIFY(window_.Errors.isEmpty());
        QCOMPARE(window_.Find<TEdit>("Edit1")->text(), path);
        QCOMPARE(window_.Find<TComboBox>("ComboBox2")->currentText(), device);
        QCOMPARE(window_.Find<QLabel>("Label5")->text(), label);
        QCOMPARE(Chooser(window_, "ComboBox3"), left);
        QCOMPARE(window_.Find<QGroupBox>("GroupBox4")->isEnabled(), leftEnabled);
        QCOMPARE(EnabledPins(window_, 'A'), leftPins);
        QCOMPARE(Chooser(window_, "ComboBox4"), right);
        QCOMPARE(window_.Find<QGroupBox>("GroupBox3")->isEnabled(), rightEnabled);
        QCOMPARE(EnabledPins(window_, 'B'), rightPins);
        // The boxes are captioned by the port they stand for.
        QCOMPARE(window_.Find<QCheckBox>("CheckBox17")->text(), left.left(1) + "7");
        // The field's own change, from the prompt setting the path, opened no second dialog;
        // the next click does.
        QCOMPARE(window_.Runs.size(), 1);
        window_.AnswerCancel();
        window_.Click("Edit1");
        QCOMPARE(window_.Runs.size(), 2);
    }

    void TypeBoxShowsALongDeviceNameFromItsStart() {
        window_.ReadThroughField(
            Write("longdef.inc", ".device ATXMEGA256A3BU_WITH_A_NAME_FAR_LONGER_THAN_THE_BOX\n"));
        auto* types = window_.Find<TComboBox>("ComboBox2");
        QCOMPARE(types->currentText(),
                 QString("ATXMEGA256A3BU_WITH_A_NAME_FAR_LONGER_THAN_THE_BOX"));
        // Setting a line edit's text normally leaves the caret at the end, and a text wider than
        // the box is then scrolled to its tail. A caret at 0 keeps the beginning of the name in
        // view.
        QCOMPARE(types->lineEdit()->cursorPosition(), 0);
        // A family button refills the list and leaves the text where it was shown.
        window_.Click("RadioButton1");
        QCOMPARE(types->lineEdit()->cursorPosition(), 0);
    }

    void NextClickProposesThePathReadLast() {
        window_.ReadThroughField(AvraHeader("m8def.inc"));
        window_.AnswerCancel();
        window_.Click("Edit1");
        QCOMPARE(window_.Runs.size(), 2);
        // The proposal is the full path, not just the file name.
        QCOMPARE(window_.Runs.at(1).FileName, AvraHeader("m8def.inc"));
    }

    // A cancelled dialog reads nothing: every control shows the last read again, whose frame
    // "Update" still writes, also after a pick has put another type's header into the field.
    void CancelShowsTheLastReadAgain_data() {
        QTest::addColumn<QString>("header"); // read first; empty: none
        QTest::addColumn<bool>("pick");      // the dialog of a pick, else of a click
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        const QString m8 = AvraHeader("m8def.inc");
        const QString unknown = QUORVANE_TEST_DATA "/unknown-device.inc";
        QTest::newRow("click, after a read") << m8 << false << m8 << "ATMEGA8"
                                             << "Found.";
        QTest::newRow("pick, after a read") << m8 << true << m8 << "ATMEGA8"
                                            << "Found.";
        QTest::newRow("pick, after a read of a device the table lacks")
            << unknown << true << unknown << "ATMEGA9999"
            << "n.f.!";
        QTest::newRow("pick, with nothing read") << QString() << true << "(Click to select)"
                                                 << "(Select)"
                                                 << "Ints?";
    }
    void CancelShowsTheLastReadAgain() {
        QFETCH(QString, header);
        QFETCH(bool, pick);
        QFETCH(QString, field);
        QFETCH(QString, type);
        QFETCH(QString, label);
        window_.Click("CheckBox4"); // before the read: it stays where the device has pin B2
        if (!header.isEmpty())
            window_.ReadThroughField(header);
        const bool ticked = window_.Find<QCheckBox>("CheckBox4")->isChecked();
        window_.Click("Button1");
        const QString frame = MemoText(window_);
        const QString left = Chooser(window_, "ComboBox3");
        const bool leftEnabled = window_.Find<QGroupBox>("GroupBox4")->isEnabled();
        window_.AnswerCancel();
        if (pick)
            window_.PickType("AT90S2313");
        else
            window_.Click("Edit1");
        QCOMPARE(window_.Runs.last().FileName, pick ? QString("2313def.inc") : field);
        QCOMPARE(window_.Find<TEdit>("Edit1")->text(), field);
        QCOMPARE(window_.Find<TComboBox>("ComboBox2")->currentText(), type);
        QCOMPARE(window_.Find<QLabel>("Label5")->text(), label);
        QCOMPARE(Chooser(window_, "ComboBox3"), left);
        QCOMPARE(window_.Find<QGroupBox>("GroupBox4")->isEnabled(), leftEnabled);
        QCOMPARE(window_.Find<QCheckBox>("CheckBox4")->isChecked(), ticked);
        window_.Click("Button1");
        QCOMPARE(MemoText(window_), frame);
        // Armed again: the next click opens the dialog once more.
        const qsizetype runs = window_.Runs.size();
        window_.AnswerCancel();
        window_.Click("Edit1");
        QCOMPARE(window_.Runs.size(), runs + 1);
        QVERIFY(window_.Errors.isEmpty());
    }

    // The field shows a path that only its dialog sets: Enter, the keypad's Enter and Space
    // open the dialog as a click does, and a typed letter changes nothing.
    void EnterAndSpaceOpenTheDialogAndTypingAddsNothing() {
        window_.ReadThroughField(AvraHeader("m8def.inc"));
        auto* field = window_.Find<TEdit>("Edit1");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End); // moves the caret, changes no text
        QTest::keyClicks(field, "x8 ");      // the blank among them opens the dialog
        QCOMPARE(window_.Runs.size(), 2);
        QCOMPARE(window_.Errors, QStringList{"a file dialog that the test did not expect: "
                                             "Select a include file"});
        window_.Errors.clear();
        QCOMPARE(field->text(), AvraHeader("m8def.inc"));
        for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            window_.AnswerCancel();
            QTest::keyClick(field, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        }
        QCOMPARE(window_.Runs.size(), 5);
        for (const quorvane::test::TDialogRun& run : window_.Runs.mid(1))
            QCOMPARE(run.FileName, AvraHeader("m8def.inc"));
        QCOMPARE(field->text(), AvraHeader("m8def.inc"));
        QVERIFY(window_.Errors.isEmpty());
    }

    void FailedReadIsShownAndTheFieldStaysArmed_data() {
        QTest::addColumn<QString>("name"); // in the temporary folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "gone/m8def.inc"
                                      << "No such file or directory";
        QTest::newRow("a folder in place of the file") << "folderdef.inc"
                                                       << "Is a directory";
    }
    void FailedReadIsShownAndTheFieldStaysArmed() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(QDir(dir_->path()).mkdir("folderdef.inc"));
        window_.ReadThroughField(AvraHeader("m8def.inc"));
        const QString path = dir_->filePath(name);
        window_.ReadThroughField(path);
        QCOMPARE(window_.Errors.size(), 1);
        QVERIFY2(window_.Errors.first().contains("\"" + path + "\": " + reason),
                 qPrintable(window_.Errors.first()));
        // The field keeps the chosen path; the failed read left no facts but the file name, so
        // the frame is that of a window that has read nothing, but for the include of the file
        // that the user picked, and the other controls say so: no type, nothing found, the pin
        // groups of the design enabled.
        QCOMPARE(window_.Find<TEdit>("Edit1")->text(), path);
        QCOMPARE(window_.Find<TComboBox>("ComboBox2")->currentText(), QString("(Select)"));
        QCOMPARE(window_.Find<QLabel>("Label5")->text(), QString("n.f.!"));
        QCOMPARE(Chooser(window_, "ComboBox3"), QString("A:A"));
        QCOMPARE(EnabledPins(window_, 'A'), QString("11111111"));
        QVERIFY(window_.Find<QGroupBox>("GroupBox4")->isEnabled());
        window_.Click("Button1");
        QCOMPARE(MemoText(window_),
                 ReferenceFrame("frame-default.txt")
                     .replace(QStringLiteral(".INCLUDE \"\""),
                              ".INCLUDE \"" + QFileInfo(path).fileName() + "\""));
        window_.AnswerCancel();
        window_.Click("Edit1");
        QCOMPARE(window_.Runs.size(), 3);
    }
};
QUORVANE_TEST_CLASS(HeaderRead)

class TypeList : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    // The label says what the read found, whatever type was picked.
    void PickReadsThroughThePrompt_data() {
        QTest::addColumn<QString>("answer"); // empty: the dialog is cancelled
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("label");
        QTest::newRow("the proposed header chosen")
            << AvraHeader("m8def.inc") << AvraHeader("m8def.inc") << "ATMEGA8"
            << "Found.";
        QTest::newRow("another device's header chosen")
            << AvraHeader("tn13def.inc") << AvraHeader("tn13def.inc") << "ATTINY13"
            << "Found.";
        QTest::newRow("a header whose device the table lacks")
            << QString(QUORVANE_TEST_DATA "/unknown-device.inc")
            << QString(QUORVANE_TEST_DATA "/unknown-device.inc") << "ATMEGA9999"
            << "n.f.!";
        QTest::newRow("cancelled, with nothing read") << QString() << "(Click to select)"
                                                      << "(Select)"
                                                      << "Ints?";
    }
    void PickReadsThroughThePrompt() {
        QFETCH(QString, answer);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QFETCH(QString, label);
        if (answer.isEmpty())
            window_.AnswerCancel();
        else
            window_.AnswerWith(answer);
        window_.PickType("ATMEGA8");
        QCOMPARE(window_.Runs.size(), 1);
        QCOMPARE(window_.Runs.first().FileName, QString("m8def.inc"));
        QCOMPARE(window_.Runs.first().InitialDir, QString(QUORVANE_AVRA_DIR));
        QCOMPARE(window_.Find<TEdit>("Edit1")->text(), field);
        QCOMPARE(window_.Find<TComboBox>("ComboBox2")->currentText(), shown);
        QCOMPARE(window_.Find<QLabel>("Label5")->text(), label);
        QVERIFY(window_.Errors.isEmpty());
    }

    // A cancelled pick reads nothing: the frame is the last read's, byte for byte, and with
    // nothing read before, the start frame. Neither takes the picked type's header name or its
    // vector table beside the last read's device.
    void CancelledPickLeavesTheFrameOfTheLastRead_data() {
        QTest::addColumn<QString>("header"); // read before the pick; empty: none
        QTest::addColumn<QString>("include");
        QTest::newRow("after a read of another device")
            << AvraHeader("m8def.inc") << ".INCLUDE \"m8def.inc\" ; Header for ATMEGA8";
        QTest::newRow("after a read of a device the table lacks")
            << QString(QUORVANE_TEST_DATA "/unknown-device.inc")
            << ".INCLUDE \"unknown-device.inc\" ; Header for ATMEGA9999";
        // With nothing read both the file name and the device are empty, and the line is still
        // written, ending in a blank.
        QTest::newRow("with nothing read") << QString() << ".INCLUDE \"\" ; Header for ";
    }
    void CancelledPickLeavesTheFrameOfTheLastRead() {
        QFETCH(QString, header);
        QFETCH(QString, include);
        if (!header.isEmpty())
            window_.ReadThroughField(header);
        // B1 is ticked, so after a read the mask takes part in the comparison. With nothing read
        // the tick has no effect, and the frame must still be the default one.
        window_.Click("CheckBox3");
        window_.Click("Button1");
        const QString before = MemoText(window_);
        if (header.isEmpty())
            QCOMPARE(before, ReferenceFrame("frame-default.txt"));
        window_.AnswerCancel();
        window_.PickType("AT90S2313");
        // The pick opens one dialog. A read before it makes the total two.
        QCOMPARE(window_.Runs.size(), header.isEmpty() ? 1 : 2);
        QCOMPARE(window_.Runs.last().FileName, QString("2313def.inc"));
        // The cancel was used up, so the pick did go through the dialog.
        QCOMPARE(window_.PendingAnswers(), 0);
        window_.Click("Button1");
        const QString after = MemoText(window_);
        // QVERIFY2 with FirstDifference names the first line that parts, which is easier to read
        // than two whole frames.
        QVERIFY2(after == before, qPrintable(FirstDifference(after, before)));
        // Two equal frames could both be wrong, so the include line is checked against its
        // expected text, and the picked type's header name must not occur at all.
        QVERIFY2(after.contains("\r\n" + include + "\r\n"), qPrintable(after));
        QVERIFY(!after.contains("2313def.inc"));
        QVERIFY(window_.Errors.isEmpty());
    }

    void PickWhoseReadFailsIsShownAndFindsNothing() {
        window_.ReadThroughField(AvraHeader("m8def.inc"));
        QCOMPARE(window_.Find<QLabel>("Label5")->text(), QString("Found."));
        window_.AnswerWith("/nonexistent/m8def.inc");
        window_.PickType("ATMEGA8");
        QCOMPARE(window_.Errors.size(), 1);
        QVERIFY(window_.Errors.first().contains("\"/nonexistent/m8def.inc\""));
        QCOMPARE(window_.Find<QLabel>("Label5")->text(), QString("n.f.!"));
        QCOMPARE(window_.Find<TComboBox>("ComboBox2")->currentText(), QString("(Select)"));
        // The field prompts again: the read's dialog, the pick's, and this one.
        window_.AnswerCancel();
        window_.Click("Edit1");
        QCOMPARE(window_.Runs.size(), 3);
    }

    // The counts and end items are fixed per family. The order is the table's and not the
    // alphabet's: AT90USB64 comes before AT90USB1287, which a sort by letters would turn round.
    void FamilyButtonsNarrowTheList_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("ATxmega") << "RadioButton8" << 6 << "ATXMEGA64A1"
                                 << "ATXMEGA256A3";
        QTest::newRow("ATmega") << "RadioButton1" << 62 << "ATMEGA8A"
                                << "ATMEGA8535";
        QTest::newRow("ATtiny") << "RadioButton2" << 23 << "ATTINY10"
                                << "ATTINY2313";
        QTest::newRow("AT90CAN") << "RadioButton4" << 3 << "AT90CAN32"
                                 << "AT90CAN128";
        QTest::newRow("AT90USB") << "RadioButton5" << 8 << "AT90USB64"
                                 << "AT90USB1287";
        QTest::newRow("AT86RF") << "RadioButton6" << 1 << "AT86RF401"
                                << "AT86RF401";
        QTest::newRow("AT90S") << "RadioButton3" << 9 << "AT90S1200"
                               << "AT90S8535";
    }
    void FamilyButtonsNarrowTheList() {
        QFETCH(QString, button);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        auto* types = window_.Find<TComboBox>("ComboBox2");
        window_.Click(button.toLatin1());
        QCOMPARE(types->count(), count);
        QCOMPARE(types->itemText(0), first);
        QCOMPARE(types->itemText(count - 1), last);
        // Refilling leaves the prompt in place and does not select the first item.
        QCOMPARE(types->currentText(), QString("(Select)"));
        window_.Click("RadioButton7");
        // RadioButton7 stands for all families and brings the full list back.
        QCOMPARE(types->count(), quorvane::AvrTypeCount);
        // Changing the list is not a pick, so no dialog may have run.
        QVERIFY(window_.Runs.isEmpty());
    }

    void SelectedFamilyButtonDoesNotRefill() {
        auto* types = window_.Find<TComboBox>("ComboBox2");
        window_.Click("RadioButton6");
        // The spies are set up after the first click, so they count just what the second click on
        // the same button does to the list.
        QSignalSpy removed(types->model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(types->model(), &QAbstractItemModel::rowsInserted);
        window_.Click("RadioButton6");
        QCOMPARE(removed.count() + inserted.count(), 0);
    }

    void RefillKeepsTheShownText() {
        window_.ReadThroughField(AvraHeader("m8def.inc"));
        // This family holds one type, AT86RF401, so the shown ATMEGA8 is no longer in the list and
        // still stays in the box.
        window_.Click("RadioButton6");
        QCOMPARE(window_.Find<TComboBox>("ComboBox2")->currentText(), QString("ATMEGA8"));
    }

    // Typing completes in the list and picks nothing yet: the pick, with its dialog, comes
    // on Enter or as the focus leaves the box, so that no typed key reaches the dialog.
    void TypedNamePicksOnEnterOrLeaving_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("commit");       // the key that ends the typing
        QTest::addColumn<QString>("proposed"); // empty: no pick, so no dialog
        QTest::newRow("a full name, Enter") << "RadioButton7"
                                            << "atmega8" << int(Qt::Key_Return) << "m8def.inc";
        QTest::newRow("a full name, Tab") << "RadioButton7"
                                          << "ATtiny13A" << int(Qt::Key_Tab) << "tn13Adef.inc";
        QTest::newRow("the beginning, in lower case") << "RadioButton3"
                                                      << "a" << int(Qt::Key_Enter) << "1200def.inc";
        QTest::newRow("the beginning, in upper case")
            << "RadioButton2"
            << "A" << int(Qt::Key_Return) << "tn10def.inc";
        QTest::newRow("text that begins no listed name") << "RadioButton1"
                                                         << "x" << int(Qt::Key_Return) << "";
    }
    void TypedNamePicksOnEnterOrLeaving() {
        QFETCH(QString, family);
        QFETCH(QString, keys);
        QFETCH(int, commit);
        QFETCH(QString, proposed);
        window_.Click(family.toLatin1());
        window_.Form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.Form()));
        auto* types = window_.Find<TComboBox>("ComboBox2");
        types->setFocus();
        types->lineEdit()->selectAll();
        QTest::keyClicks(types->lineEdit(), keys);
        QVERIFY(window_.Runs.isEmpty());
        window_.AnswerWith(AvraHeader("m8def.inc"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(commit),
                        commit == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        if (proposed.isEmpty()) {
            QVERIFY(window_.Runs.isEmpty());
            QCOMPARE(window_.Find<QLabel>("Label5")->text(), QString("Ints?"));
            QCOMPARE(types->currentText(), keys);
        } else {
            QCOMPARE(window_.Runs.size(), 1);
            QCOMPARE(window_.Runs.first().FileName, proposed);
            QCOMPARE(window_.Find<TComboBox>("ComboBox2")->currentText(), QString("ATMEGA8"));
            QCOMPARE(window_.Find<QLabel>("Label5")->text(), QString("Found."));
        }
        QVERIFY(window_.Errors.isEmpty());
    }

    void TypingTowardTheSelectedTypePicksNothingMore() {
        window_.Click("RadioButton2"); // ATtiny: ATTINY10 comes first
        window_.AnswerWith(AvraHeader("tn10def.inc"));
        window_.PickType("ATTINY10");
        QCOMPARE(window_.Find<TComboBox>("ComboBox2")->currentText(), QString("ATTINY10"));
        auto* types = window_.Find<TComboBox>("ComboBox2");
        types->setFocus();
        types->lineEdit()->selectAll();
        QTest::keyClicks(types->lineEdit(), "attiny1");
        QTest::keyClick(types->lineEdit(), Qt::Key_Return);
        QCOMPARE(window_.Runs.size(), 1);
        window_.AnswerCancel();
        // "attiny13" completes to ATTINY13A, which comes first; Enter takes the whole name.
        QTest::keyClicks(types->lineEdit(), "3");
        QCOMPARE(types->currentText(), QString("attiny13A"));
        QTest::keyClick(types->lineEdit(), Qt::Key_Return);
        QCOMPARE(window_.Runs.size(), 2);
        QCOMPARE(window_.Runs.at(1).FileName, QString("tn13def.inc"));
    }

    // The arrow keys step across the types without a dialog; Enter picks the one shown.
    void ArrowKeysStepAcrossTypesAndEnterPicks() {
        window_.Click("RadioButton3"); // AT90S1200, AT90S2313, AT90S2323
        auto* types = window_.Find<TComboBox>("ComboBox2");
        types->setFocus();
        window_.AnswerCancel();
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
            QTest::keyClick(types, key);
        QVERIFY(window_.Runs.isEmpty());
        QCOMPARE(types->currentText(), QString("AT90S2313"));
        QTest::keyClick(types->lineEdit(), Qt::Key_Return);
        QCOMPARE(window_.Runs.size(), 1);
        QCOMPARE(window_.Runs.at(0).FileName, QString("2313def.inc"));
    }

    // A type whose header the header folder lacks takes avr-libc's facts at the pick, with no
    // prompt: the field says where they came from, and "Update" writes the frame, which includes
    // the header that "Write To File" writes beside it.
    void PickWithoutHeaderTakesAvrLibcsFacts() {
        if (QStandardPaths::findExecutable("avr-gcc").isEmpty())
            QSKIP("avr-gcc is not installed");
        window_.Click("RadioButton4"); // AT90CAN32 first; avra has no can32def.inc
        window_.PickType("AT90CAN32");
        QVERIFY(window_.Runs.isEmpty());
        QVERIFY(window_.Errors.isEmpty());
        QCOMPARE(window_.Find<QLineEdit>("Edit1")->text(), QString("avr-libc: AT90CAN32"));
        QCOMPARE(window_.Find<QLabel>("Label5")->text(), QString("Found."));
        window_.Click("Button1");
        const QString frame = MemoText(window_);
        QVERIFY(frame.contains(".INCLUDE \"can32def.inc\" ; Header for AT90CAN32"));
        QCOMPARE(frame.count("\treti ; Int vector "), 36);
        const QString notes = window_.Find<QPlainTextEdit>("Memo2")->toPlainText();
        QVERIFY2(notes.contains("AT90CAN32: the facts come from avr-libc, as " QUORVANE_AVRA_DIR
                                " holds no can32def.inc"),
                 qPrintable(notes));
        QVERIFY2(notes.contains("Write To File writes can32def.inc"), qPrintable(notes));
    }
};
QUORVANE_TEST_CLASS(TypeList)

#include "WindowTest.moc"
