// The pin groups on ports past B, and the notes line: each pin group offers the device's ports
// in its caption, a port chosen there is the one that its ticks go to, and "Update" writes
// exactly the frame that the built command-line tool writes for the same header and pins; the
// notes line shows the tool's own notes on that frame, and "Write To File" says where it wrote.
#include "tests/support/Child.h"
#include "tests/ui/TestMain.h"
#include "tests/ui/WindowFixture.h"

#include "ui/ByteText.h"
#include "ui/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using quorvane::test::AvraHeader;
using quorvane::test::TWindowFixture;

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(QUORVANE_TEST_DATA "/") + QLatin1String(name);
}

// The box of pin n of the group designed for port A (GroupBox4) or for port B (GroupBox3).
QByteArray Box(char group, int pin) {
    return "CheckBox" + QByteArray::number((group == 'B' ? 2 : 10) + pin);
}

QString Frame(const TWindowFixture& window) {
    return window.Find<quorvane::ui::TMemo>("Memo1")->Text();
}

QString Notes(const TWindowFixture& window) {
    return window.Find<QPlainTextEdit>("Memo2")->toPlainText();
}

// The tool's run for the header and the options; its standard output, and its notes (standard
// error, each line without the tool's name).
struct TToolRun {
    QByteArray Frame;
    QStringList Notes;
};
TToolRun Tool(const QString& header, const std::vector<std::string>& options) {
    quorvane::test::TChildRun tool;
    tool.Args = {QUORVANE_CLI, "--header", header.toStdString()};
    tool.Args.insert(tool.Args.end(), options.begin(), options.end());
    const quorvane::test::TChildResult run = quorvane::test::RunChild(tool);
    if (run.ExitCode != 0)
        qFatal("%s", quorvane::test::Describe(run).c_str());
    QStringList notes;
    for (const QString& line : QString::fromStdString(run.Err).split('\n', Qt::SkipEmptyParts))
        notes << QString(line).remove(QStringLiteral("quorvane-cli: "));
    return {QByteArray::fromStdString(run.Out), notes};
}

} // namespace

class PinGroups : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    // Each row: ports chosen in the groups ('-' keeps the one shown after the read), the pins
    // ticked in each, as the tool's --output-pins says them.
    void ChosenPortsGoIntoTheFrameAsTheToolWritesThem_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("ports");    // chosen: the left group's, then the right group's
        QTest::addColumn<QList<int>>("left");  // pins ticked in the left group
        QTest::addColumn<QList<int>>("right"); // and in the right one
        QTest::addColumn<QString>("pins");     // the same, for --output-pins
        QTest::newRow("ATmega328P: C as shown, D chosen for B")
            << AvraHeader("m328Pdef.inc") << "-D" << QList<int>{0, 5} << QList<int>{0, 7}
            << "C0,C5,D0,D7";
        QTest::newRow("ATmega328P: D chosen, B kept")
            << AvraHeader("m328Pdef.inc") << "D-" << QList<int>{2} << QList<int>{1} << "B1,D2";
        QTest::newRow("a classic part with a memory-mapped port H")
            << Fixture("mega-ports.inc") << "H-" << QList<int>{3} << QList<int>{0} << "B0,H3";
        QTest::newRow("AVR8X ATtiny816: C chosen for A")
            << Fixture("avr8x-tn816.inc") << "C-" << QList<int>{0, 3} << QList<int>{1}
            << "B1,C0,C3";
        QTest::newRow("XMEGA ATxmega128D3: R chosen for B")
            << Fixture("xmega-x128d3.inc") << "-R" << QList<int>{2} << QList<int>{0, 1}
            << "A2,R0,R1";
    }
    void ChosenPortsGoIntoTheFrameAsTheToolWritesThem() {
        QFETCH(QString, header);
        QFETCH(QString, ports);
        QFETCH(QList<int>, left);
        QFETCH(QList<int>, right);
        QFETCH(QString, pins);
        window_.ReadThroughField(header);
        if (ports.at(0) != '-')
            window_.ChoosePort("ComboBox3", ports.at(0).toLatin1());
        if (ports.at(1) != '-')
            window_.ChoosePort("ComboBox4", ports.at(1).toLatin1());
        for (const int pin : left)
            window_.Click(Box('A', pin));
        for (const int pin : right)
            window_.Click(Box('B', pin));
        window_.Click("Button1");
        QVERIFY(window_.Errors.isEmpty());
        const TToolRun tool = Tool(header, {"--output-pins", pins.toStdString()});
        QCOMPARE(QByteArray::fromStdString(quorvane::ui::BytesFromText(Frame(window_))),
                 tool.Frame);
        QVERIFY(tool.Notes.isEmpty());
    }

    // On the newer cores a port's boxes are those of the pins the device has: the ones that an
    // AVR Dx header's event system names, and XMEGA's port R's two. A pin ticked past them is
    // noted and left out, as the tool does.
    void ChosenPortEnablesThePinsTheDeviceHas_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<char>("port"); // chosen in the right group
        QTest::addColumn<QString>("enabled");
        QTest::newRow("AVR32DA28 port F") << Fixture("avr8x-da28.inc") << 'F' << "11000010";
        QTest::newRow("AVR32DA28 port D") << Fixture("avr8x-da28.inc") << 'D' << "11111111";
        QTest::newRow("ATxmega128D3 port R") << Fixture("xmega-x128d3.inc") << 'R' << "11000000";
    }
    void ChosenPortEnablesThePinsTheDeviceHas() {
        QFETCH(QString, header);
        QFETCH(char, port);
        QFETCH(QString, enabled);
        window_.ReadThroughField(header);
        window_.ChoosePort("ComboBox4", port);
        QString boxes;
        for (int pin = 0; pin < 8; ++pin)
            boxes += window_.Find<QCheckBox>(Box('B', pin))->isEnabled() ? '1' : '0';
        QCOMPARE(boxes, enabled);
        window_.Click(Box('B', 0));
        window_.Click("Button1");
        QVERIFY(window_.Errors.isEmpty());
        const QString pin = QString(QChar(port)) + u'0';
        const TToolRun tool = Tool(header, {"--output-pins", pin.toStdString()});
        QCOMPARE(QByteArray::fromStdString(quorvane::ui::BytesFromText(Frame(window_))),
                 tool.Frame);
        QVERIFY2(Frame(window_).contains(QString("(1<<0) ; Direction Port %1").arg(port)),
                 qPrintable(Frame(window_)));
    }

    // A port shown in one group is not offered in the other; a choice recaptions the boxes,
    // enables those of the port's pins, and shows that port's own ticks.
    void ChoiceRecaptionsTheBoxesAndLeavesTheTicks() {
        window_.ReadThroughField(AvraHeader("m8def.inc")); // ports B, C (C0 to C6) and D
        auto* left = window_.Find<QComboBox>("ComboBox3");
        auto* right = window_.Find<QComboBox>("ComboBox4");
        QCOMPARE(left->currentText(), QString("C"));
        QCOMPARE(right->count(), 2); // B and D
        QVERIFY(!window_.Find<QCheckBox>(Box('A', 7))->isEnabled());
        window_.Click(Box('A', 1));
        window_.ChoosePort("ComboBox3", 'D');
        QCOMPARE(left->currentText(), QString("D"));
        QCOMPARE(right->itemText(0) + right->itemText(1), QString("BC"));
        QCOMPARE(window_.Find<QCheckBox>(Box('A', 1))->text(), QString("D1"));
        QVERIFY(!window_.Find<QCheckBox>(Box('A', 1))->isChecked());
        QVERIFY(window_.Find<QCheckBox>(Box('A', 7))->isEnabled());
        window_.Click(Box('A', 7));
        window_.ChoosePort("ComboBox3", 'C');
        QVERIFY(window_.Find<QCheckBox>(Box('A', 1))->isChecked());
        QVERIFY(!window_.Find<QCheckBox>(Box('A', 7))->isChecked());
        // A new read shows the groups afresh: port A's own ticks, none; C1 and D7 are kept.
        window_.ReadThroughField(AvraHeader("m16def.inc"));
        QCOMPARE(left->currentText(), QString("A"));
        QCOMPARE(window_.Find<QCheckBox>(Box('A', 1))->text(), QString("A1"));
        QVERIFY(!window_.Find<QCheckBox>(Box('A', 1))->isChecked());
        window_.Click("Button1");
        QVERIFY2(Frame(window_).contains("(1<<DDC1) ; Direction Port C") &&
                     Frame(window_).contains("(1<<DDD7) ; Direction Port D"),
                 qPrintable(Frame(window_)));
    }

    // A device with one port: the other group shows its designed port, disabled.
    void DeviceWithOnePortLeavesTheOtherGroupDisabled_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("ports"); // left and right, as shown
        QTest::addColumn<bool>("leftEnabled");
        QTest::addColumn<bool>("rightEnabled");
        QTest::newRow("port B alone") << Fixture("tiny10.inc") << "AB" << false << true;
        QTest::newRow("AVR8X, port A alone") << Fixture("avr8x-tn402.inc") << "AB" << true << false;
    }
    void DeviceWithOnePortLeavesTheOtherGroupDisabled() {
        QFETCH(QString, header);
        QFETCH(QString, ports);
        QFETCH(bool, leftEnabled);
        QFETCH(bool, rightEnabled);
        window_.ReadThroughField(header);
        QCOMPARE(window_.Find<QComboBox>("ComboBox3")->currentText() +
                     window_.Find<QComboBox>("ComboBox4")->currentText(),
                 ports);
        QCOMPARE(window_.Find<QGroupBox>("GroupBox4")->isEnabled(), leftEnabled);
        QCOMPARE(window_.Find<QGroupBox>("GroupBox3")->isEnabled(), rightEnabled);
    }
};
QUORVANE_TEST_CLASS(PinGroups)

class NotesLine : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    // After "Update" the line holds the notes that the tool writes for the same header and
    // settings, one a line; a frame without notes clears it.
    void ShowsTheToolsNotesAfterUpdate_data() {
        QTest::addColumn<QString>("header");
        // Pins ticked before the read, while every box is enabled: in the left group, the right.
        QTest::addColumn<QList<int>>("left");
        QTest::addColumn<QList<int>>("right");
        QTest::addColumn<QString>("reg"); // typed into the register box; empty: R16
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("notes");
        QTest::newRow("none") << AvraHeader("m8def.inc") << QList<int>{} << QList<int>{1}
                              << QString() << QStringList{"--output-pins", "B1"} << 0;
        QTest::newRow("a register that ldi does not take")
            << AvraHeader("m8def.inc") << QList<int>{} << QList<int>{} << "R5"
            << QStringList{"--register", "R5"} << 1;
        // Ticks on pins that the device lacks are cleared at the read: no note at "Update".
        QTest::newRow("pins that the device lacks, cleared at the read")
            << AvraHeader("tn13def.inc") << QList<int>{2} << QList<int>{1, 6, 7} << QString()
            << QStringList{"--output-pins", "B1"} << 0;
        QTest::newRow("a low register on a device the table lacks")
            << Fixture("avr8x-tn816.inc") << QList<int>{} << QList<int>{} << "r9"
            << QStringList{"--register", "r9"} << 1;
    }
    void ShowsTheToolsNotesAfterUpdate() {
        QFETCH(QString, header);
        QFETCH(QList<int>, left);
        QFETCH(QList<int>, right);
        QFETCH(QString, reg);
        QFETCH(QStringList, options);
        QFETCH(int, notes);
        // A frame with a note first, so that a frame without one must clear the line.
        window_.Find<QComboBox>("ComboBox1")->setEditText("R0");
        window_.Click("Button1");
        QVERIFY(!Notes(window_).isEmpty());
        window_.Find<QComboBox>("ComboBox1")->setEditText("R16");
        for (const int pin : left)
            window_.Click(Box('A', pin));
        for (const int pin : right)
            window_.Click(Box('B', pin));
        window_.ReadThroughField(header);
        if (!reg.isEmpty()) {
            auto* box = window_.Find<quorvane::ui::TComboBox>("ComboBox1");
            box->setFocus();
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), reg);
        }
        window_.Click("Button1");
        std::vector<std::string> args;
        for (const QString& option : options)
            args.push_back(option.toStdString());
        const TToolRun tool = Tool(header, args);
        QCOMPARE(tool.Notes.size(), notes);
        QCOMPARE(Notes(window_), tool.Notes.join('\n'));
        QCOMPARE(QByteArray::fromStdString(quorvane::ui::BytesFromText(Frame(window_))),
                 tool.Frame);
    }

    void WriteToFileSaysWhereItWrote() {
        const QTemporaryDir dir;
        const QString path = dir.filePath("frame.asm");
        window_.Click("Button1");
        window_.AnswerWith(path);
        window_.Click("Button3");
        QVERIFY(window_.Errors.isEmpty());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(Notes(window_),
                 QString("Written to %1 (%2 bytes).").arg(path).arg(written.size()));
        // A write that fails leaves no word of the one before.
        window_.AnswerWith(dir.filePath("no/such/folder/frame.asm"));
        window_.Click("Button3");
        QCOMPARE(window_.Errors.size(), 1);
        QCOMPARE(Notes(window_), QString());
    }
};
QUORVANE_TEST_CLASS(NotesLine)

#include "PortsTest.moc"
