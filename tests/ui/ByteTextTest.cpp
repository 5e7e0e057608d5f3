// Bytes to text and back (ui/ByteText.h): valid UTF-8 becomes its characters, every other byte
// is kept as U+DC00 + byte and comes back as itself, whatever the bytes are; Qt's controls keep
// the kept bytes, and draw each as the replacement glyph; the desktop gets U+FFFD for each.
#include "tests/ui/TestMain.h"

#include "ui/ByteText.h"
#include "ui/Controls.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <random>

using quorvane::ui::BytesFromText;
using quorvane::ui::DesktopText;
using quorvane::ui::TextFromBytes;

namespace {

QString K(char16_t byte) {
    return QChar(char16_t(0xDC00 + byte));
}

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), std::size_t(bytes.size())};
}

QByteArray Back(const QString& text) {
    return QByteArray::fromStdString(BytesFromText(text));
}

// Every byte from 0x80 to 0xFF, each alone between two letters, then the four characters that
// the text box takes for its own.
QByteArray Awkward() {
    QByteArray bytes;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        bytes += QByteArray("a") + char(byte);
    return bytes + "\xE2\x80\xA8\xE2\x80\xA9\xEF\xB7\x90\xEF\xB7\x91z";
}

} // namespace

class ByteText : public QObject {
    Q_OBJECT

private slots:
    void BytesBecomeTextAndComeBackUnchanged_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << QByteArray() << QString();
        QTest::newRow("ASCII with a zero byte and controls")
            << QByteArray("\0\x01\trjmp Main\x7F", 13)
            << QString::fromLatin1("\0\x01\trjmp Main\x7F", 13);
        QTest::newRow("two-, three- and four-byte UTF-8")
            << QByteArray("\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80")
            << QString::fromUtf16(u"\u00E4 \u20AC \U0001F600");
        QTest::newRow("the first and last character of each length")
            << QByteArray(
                   "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF")
            << QString::fromUtf16(u"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF");
        QTest::newRow("stray continuation bytes") << QByteArray("a\x80\xBF"
                                                                "b")
                                                  << "a" + K(0x80) + K(0xBF) + "b";
        QTest::newRow("overlong forms")
            << QByteArray("\xC0\x80\xC1\xBF\xE0\x9F\xBF\xF0\x8F\xBF\xBF")
            << K(0xC0) + K(0x80) + K(0xC1) + K(0xBF) + K(0xE0) + K(0x9F) + K(0xBF) + K(0xF0) +
                   K(0x8F) + K(0xBF) + K(0xBF);
        QTest::newRow("surrogates encoded in UTF-8, U+DC80 among them")
            << QByteArray("\xED\xA0\x80\xED\xB2\x80")
            << K(0xED) + K(0xA0) + K(0x80) + K(0xED) + K(0xB2) + K(0x80);
        QTest::newRow("past U+10FFFF and lead bytes no sequence has")
            << QByteArray("\xF4\x90\x80\x80\xF5\xFF")
            << K(0xF4) + K(0x90) + K(0x80) + K(0x80) + K(0xF5) + K(0xFF);
        QTest::newRow("cut short before an ASCII byte")
            << QByteArray("\xE2\x82(\xC3)") << K(0xE2) + K(0x82) + "(" + K(0xC3) + ")";
        QTest::newRow("a two-byte sequence cut short at the end")
            << QByteArray("a\xC3") << "a" + K(0xC3);
        QTest::newRow("a three-byte sequence cut short at the end")
            << QByteArray("a\xE2\x82") << "a" + K(0xE2) + K(0x82);
        QTest::newRow("a four-byte sequence cut short at the end")
            << QByteArray("\xF0\x9F\x98") << K(0xF0) + K(0x9F) + K(0x98);
        QTest::newRow("a valid character after a kept byte")
            << QByteArray("\xE9\xC3\xA9") << K(0xE9) + QChar(0xE9);
        QTest::newRow("the text box's own marks are kept as bytes, their neighbours not")
            << QByteArray("\xE2\x80\xA8\xE2\x80\xA9\xEF\xB7\x90\xEF\xB7\x91\xEF\xB7\x92")
            << K(0xE2) + K(0x80) + K(0xA8) + K(0xE2) + K(0x80) + K(0xA9) + K(0xEF) + K(0xB7) +
                   K(0x90) + K(0xEF) + K(0xB7) + K(0x91) + QChar(0xFDD2);
    }
    void BytesBecomeTextAndComeBackUnchanged() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextFromBytes(View(bytes)), text);
        QCOMPARE(Back(text), bytes);
    }

    void EveryByteAboveAsciiAloneIsKept() {
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const QByteArray alone(1, char(byte));
            QCOMPARE(TextFromBytes(View(alone)), K(char16_t(byte)));
            QCOMPARE(Back(K(char16_t(byte))), alone);
        }
    }

    void RandomBytesComeBackUnchanged() {
        std::mt19937 random(20261222);
        // Mostly bytes above 0x7F, so that valid and broken sequences both come up often.
        std::uniform_int_distribution<int> byte(0x60, 0xFF);
        for (int round = 0; round < 2000; ++round) {
            QByteArray bytes;
            for (int i = 0; i < 24; ++i)
                bytes += char(byte(random));
            QCOMPARE(Back(TextFromBytes(View(bytes))), bytes);
        }
    }

    void TextThatNoBytesGiveBecomesUtf8() {
        // A lone surrogate other than a kept byte, typed or pasted, cannot be written as itself.
        const QString text = QChar(0xD800) + QString("a") + QChar(0xDC7F) + QChar(0xDD00);
        QCOMPARE(Back(text), QByteArray("\xEF\xBF\xBD"
                                        "a\xEF\xBF\xBD\xEF\xBF\xBD"));
        // A pair is one character, also when a kept byte follows it.
        QCOMPARE(Back(QString::fromUtf16(u"\U0001F600") + K(0x80)),
                 QByteArray("\xF0\x9F\x98\x80\x80"));
        // Typed text is UTF-8.
        QCOMPARE(Back(QString::fromUtf16(u"r\u00E4\u20AC")), QByteArray("r\xC3\xA4\xE2\x82\xAC"));
    }

    void DesktopGetsTheReplacementCharacterForEachKeptByte() {
        const QString text =
            "a" + K(0xC9) + K(0xE9) + QString::fromUtf16(u"\u00E9\U0001F600") + QChar(0xD800);
        QCOMPARE(DesktopText(text), QString::fromUtf16(u"a\uFFFD\uFFFD\u00E9\U0001F600\uFFFD"));
    }

    // Qt's controls keep lone surrogates: the line edit, the combo box's edit part and our text
    // box give back exactly what they were given, also after typing beside the kept bytes.
    void ControlsKeepTheKeptBytes() {
        const QByteArray bytes = Awkward();
        const QString text = TextFromBytes(View(bytes));
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* box = new quorvane::ui::TComboBox(&window);
        auto* memo = new quorvane::ui::TMemo(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        field->setText(text);
        QCOMPARE(Back(field->text()), bytes);
        box->SetText(text);
        QCOMPARE(Back(box->currentText()), bytes);
        memo->SetLines({text, text});
        QCOMPARE(Back(memo->Text()), bytes + "\r\n" + bytes + "\r\n");

        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, "!");
        field->setFocus();
        field->end(false);
        QTest::keyClicks(field, "!");
        QCOMPARE(Back(memo->Text()), bytes + "\r\n" + bytes + "\r\n!");
        QCOMPARE(Back(field->text()), bytes + "!");
    }

    void KeptBytesAreDrawnAsTheReplacementGlyph() {
        QLineEdit field;
        field.resize(200, 24);
        const auto drawn = [&field](const QString& text) {
            field.setText(text);
            field.setCursorPosition(0);
            return field.grab().toImage();
        };
        const QImage replacement = drawn(QString::fromUtf16(u"x\uFFFDy"));
        QCOMPARE(drawn("x" + K(0xC9) + "y"), replacement);
        QVERIFY(drawn("xy") != replacement); // the glyph shows
    }
};
QUORVANE_TEST_CLASS(ByteText)

#include "ByteTextTest.moc"
