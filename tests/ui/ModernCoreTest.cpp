// The main window on headers of the newer cores (AVR8X: tinyAVR 0/1, megaAVR 0, AVR Dx;
// XMEGA): a read enables all eight pin boxes of each of ports A and B whose direction register
// (PORTx_DIR) the header names, and none of a port it lacks, whatever virtual ports it names;
// "Update" writes exactly what the built command-line tool writes for the same header and pins.
#include "tests/support/Child.h"
#include "tests/ui/TestMain.h"
#include "tests/ui/WindowFixture.h"

#include "ui/ByteText.h"
#include "ui/Controls.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using quorvane::test::TWindowFixture;

namespace {

// The box of a pin such as "A3" or "B0".
QByteArray PinBox(const QString& pin) {
    const int first = pin.at(0) == 'B' ? 2 : 10;
    return "CheckBox" + QByteArray::number(first + pin.mid(1).toInt());
}

// "11111111": which of the eight pin boxes of a port are enabled, pin 0 first.
QString EnabledPins(const TWindowFixture& window, char port) {
    QString pins;
    for (int pin = 0; pin < 8; ++pin)
        pins += window.Find<QCheckBox>(PinBox(QString("%1%2").arg(port).arg(pin)))->isEnabled()
                    ? '1'
                    : '0';
    return pins;
}

QString Fixture(const char* name) {
    return QStringLiteral(QUORVANE_TEST_DATA "/") + QLatin1String(name);
}

} // namespace

class ModernHeader : public QObject {
    Q_OBJECT
    TWindowFixture window_;

private slots:
    void init() { window_.Open(); }
    void cleanup() { window_.Close(); }

    void FrameIsTheToolsAndPinBoxesFollowTheDirectionRegisters_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QStringList>("before"); // pins ticked before the read
        QTest::addColumn<QStringList>("after");  // and after it
        QTest::addColumn<QString>("pinsA");      // enabled boxes; the group with any of them
        QTest::addColumn<QString>("pinsB");
        QTest::addColumn<QString>("store"); // a line of the core's own port set-up
        QTest::newRow("AVR8X ATtiny816: ports A and B whole")
            << Fixture("avr8x-tn816.inc") << "ATTINY816" << QStringList()
            << QStringList{"A0", "A7", "B3", "B6"} << "11111111"
            << "11111111"
            << "\tout VPORTB_DIR,rmp";
        QTest::newRow("AVR8X ATtiny816: no pin ticked")
            << Fixture("avr8x-tn816.inc") << "ATTINY816" << QStringList() << QStringList()
            << "11111111"
            << "11111111"
            << "\tldi rmp,0 ; Direction Port A";
        QTest::newRow("AVR8X ATtiny402: port A alone, a B pin ticked before the read")
            << Fixture("avr8x-tn402.inc") << "ATTINY402" << QStringList{"B2"}
            << QStringList{"A1", "A6"} << "11111111"
            << "00000000"
            << "\tout VPORTA_DIR,rmp";
        QTest::newRow("XMEGA ATxmega128D3: ports A and B whole, stored by sts")
            << Fixture("xmega-x128d3.inc") << "ATXMEGA128D3" << QStringList{"A5"}
            << QStringList{"B0", "B1"} << "11111111"
            << "11111111"
            << "\tsts PORTB_DIR,rmp";
    }
    void FrameIsTheToolsAndPinBoxesFollowTheDirectionRegisters() {
        QFETCH(QString, header);
        QFETCH(QString, device);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QString, pinsA);
        QFETCH(QString, pinsB);
        QFETCH(QString, store);
        for (const QString& pin : before)
            window_.Click(PinBox(pin));
        window_.ReadThroughField(header);
        QCOMPARE(window_.Find<quorvane::ui::TComboBox>("ComboBox2")->currentText(), device);
        QCOMPARE(window_.Find<QLabel>("Label5")->text(), QString("n.f.!"));
        QCOMPARE(EnabledPins(window_, 'A'), pinsA);
        QCOMPARE(EnabledPins(window_, 'B'), pinsB);
        QCOMPARE(window_.Find<QGroupBox>("GroupBox4")->isEnabled(), pinsA.contains('1'));
        QCOMPARE(window_.Find<QGroupBox>("GroupBox3")->isEnabled(), pinsB.contains('1'));
        for (const QString& pin : after)
            window_.Click(PinBox(pin));
        window_.Click("Button1");
        QVERIFY(window_.Errors.isEmpty());
        const QString frame = window_.Find<quorvane::ui::TMemo>("Memo1")->Text();
        QVERIFY2(frame.contains("\r\n" + store + "\r\n"), qPrintable(frame));

        quorvane::test::TChildRun tool;
        tool.Args = {QUORVANE_CLI, "--header", header.toStdString()};
        const QStringList pins = before + after;
        if (!pins.isEmpty())
            tool.Args.insert(tool.Args.end(), {"--output-pins", pins.join(',').toStdString()});
        const quorvane::test::TChildResult run = quorvane::test::RunChild(tool);
        QVERIFY2(run.ExitCode == 0, quorvane::test::Describe(run).c_str());
        QCOMPARE(QByteArray::fromStdString(quorvane::ui::BytesFromText(frame)),
                 QByteArray::fromStdString(run.Out));
    }

    // The GNU box: "Update" writes the tool's GNU frame, with its LF line ends; "Write To File"
    // proposes a .S name and puts the header's definitions in GNU form beside the frame where
    // avr-libc lacks the device, as the tool's -o does.
    void GnuFrameIsTheToolsAndItsDefinitionsGoBesideIt() {
        const QString header = Fixture("avr8x-tn816.inc");
        window_.ReadThroughField(header);
        window_.Click("CheckBox18");
        window_.Click("Button1");
        QVERIFY(window_.Errors.isEmpty());
        const QString frame = window_.Find<quorvane::ui::TMemo>("Memo1")->Text();
        QVERIFY2(frame.startsWith("; Build with: avr-gcc -mmcu=attiny816 -nostdlib"),
                 qPrintable(frame.left(80)));
        QVERIFY(!frame.contains('\r'));

        QTemporaryDir tool;
        quorvane::test::TChildRun run;
        run.Args = {QUORVANE_CLI,
                    "--syntax",
                    "gnu",
                    "--header",
                    header.toStdString(),
                    "-o",
                    QDir(tool.path()).filePath("main.S").toStdString()};
        QVERIFY2(quorvane::test::RunChild(run).ExitCode == 0, "the tool failed");
        const auto bytes = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
        };
        QCOMPARE(QByteArray::fromStdString(quorvane::ui::BytesFromText(frame)),
                 bytes(QDir(tool.path()).filePath("main.S")));

        QTemporaryDir mine;
        window_.AnswerWith(QDir(mine.path()).filePath("main.S"));
        window_.Click("Button3");
        QVERIFY(window_.Errors.isEmpty());
        QCOMPARE(window_.Runs.last().FileName, QString("main.S"));
        QCOMPARE(bytes(QDir(mine.path()).filePath("main.S")),
                 bytes(QDir(tool.path()).filePath("main.S")));
        QCOMPARE(bytes(QDir(mine.path()).filePath("avr8x-tn816-gnu.inc")),
                 bytes(QDir(tool.path()).filePath("avr8x-tn816-gnu.inc")));

        // Back to avrasm: the proposal is .asm again, and no definitions are written.
        window_.Click("CheckBox18");
        window_.Click("Button1");
        QVERIFY(window_.Find<quorvane::ui::TMemo>("Memo1")->Text().startsWith(";\r\n"));
        window_.AnswerCancel();
        window_.Click("Button3");
        QCOMPARE(window_.Runs.last().FileName, QDir(mine.path()).filePath("header.asm"));
    }

    // A register name that the GNU frame's #define would turn against the frame is refused as
    // the tool refuses it, and the box keeps the last good frame.
    void GnuRegisterNameThatClashesKeepsTheLastFrame() {
        window_.ReadThroughField(Fixture("avr8x-tn816.inc"));
        window_.Click("CheckBox18");
        window_.Click("Button1");
        const QString good = window_.Find<quorvane::ui::TMemo>("Memo1")->Text();
        QVERIFY(window_.Errors.isEmpty());
        for (const char* name : {"ldi", "hi8", "Loop", "VPORTA_DIR"}) {
            window_.Find<QLineEdit>("Edit3")->setText(name);
            window_.Click("Button1");
            QCOMPARE(window_.Errors.size(), 1);
            QVERIFY2(window_.Errors.front().contains("cannot be the GNU frame's #define"),
                     qPrintable(window_.Errors.front()));
            QCOMPARE(window_.Find<quorvane::ui::TMemo>("Memo1")->Text(), good);
            window_.Errors.clear();
        }
    }
};
QUORVANE_TEST_CLASS(ModernHeader)

#include "ModernCoreTest.moc"
