// The windows' own style, whatever the desktop's style: group captions on the frame line, the
// frame's top at half the caption's height, and the desktop's palette kept, a dark one too.
#include "tests/ui/TestMain.h"
#include "tests/ui/WindowFixture.h"

#include "ui/Controls.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/WindowStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

namespace {

QPalette DarkPalette() {
    QPalette dark;
    const auto set = [&dark](QPalette::ColorRole role, QColor active, QColor disabled) {
        dark.setColor(QPalette::Active, role, active);
        dark.setColor(QPalette::Inactive, role, active);
        dark.setColor(QPalette::Disabled, role, disabled);
    };
    set(QPalette::Window, QColor(0x31, 0x36, 0x3b), QColor(0x31, 0x36, 0x3b));
    set(QPalette::WindowText, QColor(0xef, 0xf0, 0xf1), QColor(0x7f, 0x84, 0x8a));
    set(QPalette::Base, QColor(0x1b, 0x1e, 0x20), QColor(0x1b, 0x1e, 0x20));
    set(QPalette::Text, QColor(0xfc, 0xfc, 0xfc), QColor(0x7f, 0x84, 0x8a));
    set(QPalette::Button, QColor(0x44, 0x4a, 0x50), QColor(0x3a, 0x3f, 0x44));
    set(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc), QColor(0x7f, 0x84, 0x8a));
    set(QPalette::Light, QColor(0x50, 0x58, 0x60), QColor(0x50, 0x58, 0x60));
    set(QPalette::Midlight, QColor(0x40, 0x46, 0x4c), QColor(0x40, 0x46, 0x4c));
    set(QPalette::Mid, QColor(0x26, 0x2a, 0x2e), QColor(0x26, 0x2a, 0x2e));
    set(QPalette::Dark, QColor(0x18, 0x1a, 0x1c), QColor(0x18, 0x1a, 0x1c));
    set(QPalette::Shadow, QColor(0x10, 0x10, 0x10), QColor(0x10, 0x10, 0x10));
    set(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9), QColor(0x3d, 0xae, 0xe9));
    return dark;
}

// The lightest and darkest pixel of an area of a grabbed widget, 0 to 255.
struct TLightness {
    int Darkest = 255, Lightest = 0;
};
TLightness LightnessOf(const QImage& image, const QRect& area) {
    TLightness range;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int lightness = image.pixelColor(x, y).lightness();
            range.Darkest = std::min(range.Darkest, lightness);
            range.Lightest = std::max(range.Lightest, lightness);
        }
    return range;
}

} // namespace

class WindowStyle : public QObject {
    Q_OBJECT
    quorvane::test::TWindowFixture window_;

private slots:
    void cleanup() {
        QVERIFY(window_.Errors.isEmpty());
        window_.Close();
    }

    // A desktop with another style (here Qt's Windows style, with its own indicator sizes and
    // group frames) still gets the windows' style, down to every control.
    void PinnedWhateverTheDesktopsStyle() {
        QApplication::setStyle(QStyleFactory::create("Windows"));
        window_.Open();
        window_.Help()->show();
        QVERIFY(qobject_cast<quorvane::ui::TWindowStyle*>(QApplication::style()));
        for (const QWidget* control :
             {window_.Find<QWidget>("CheckBox1"), window_.Find<QWidget>("GroupBox2"),
              static_cast<QWidget*>(window_.Help()->GroupBox3)})
            QVERIFY2(qobject_cast<quorvane::ui::TWindowStyle*>(control->style()),
                     qPrintable(control->objectName()));
    }

    // Grabbed as drawn: the frame line runs through the middle of the caption's text, and it
    // stops on either side of the caption.
    void GroupCaptionStandsOnTheFrameLine() {
        window_.Open();
        auto* group = window_.Find<QGroupBox>("GroupBox1");
        const QImage image = group->grab().toImage();
        const QColor background = group->palette().color(QPalette::Window);
        const int column = group->width() / 2; // right of the caption
        int frameTop = -1;
        for (int y = 0; y < image.height() && frameTop < 0; ++y)
            if (image.pixelColor(column, y) != background)
                frameTop = y;
        const int textHeight = group->fontMetrics().height();
        QCOMPARE(frameTop, textHeight / 2);
        // The caption's text has ink above and below the frame's row, and the line is not drawn
        // behind it.
        const int captionLeft = group->fontMetrics().height() * 8 / 13;
        const int captionWidth = group->fontMetrics().horizontalAdvance(group->title());
        bool inkAbove = false, inkBelow = false;
        for (int x = captionLeft; x < captionLeft + captionWidth; ++x)
            for (int y = 0; y < textHeight; ++y)
                if (image.pixelColor(x, y).lightness() < background.lightness() - 60)
                    (y < frameTop ? inkAbove : inkBelow) = true;
        QVERIFY(inkAbove);
        QVERIFY(inkBelow);
        int lineBehindCaption = 0;
        for (int x = captionLeft; x < captionLeft + captionWidth; ++x)
            lineBehindCaption +=
                image.pixelColor(x, frameTop) == image.pixelColor(column, frameTop);
        QVERIFY2(lineBehindCaption < captionWidth / 2, "the frame line runs behind the caption");
    }

    // The desktop's palette is the windows' palette: dark stays dark, and every text is light
    // on it, the disabled buttons' and the captions' too.
    void DarkPaletteStaysDarkAndReadable() {
        QApplication::setPalette(DarkPalette());
        window_.Open();
        QCOMPARE(window_.Form()->palette().color(QPalette::Window),
                 DarkPalette().color(QPalette::Window));
        const QImage main = window_.Form()->grab().toImage();
        const auto at = [](const QWidget* control) {
            return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
        };
        QVERIFY(LightnessOf(main, QRect(1, 1, 4, 4)).Lightest < 80); // the window's face
        const struct {
            const QWidget* control;
            int dark;     // the darkest pixel at most
            int contrast; // between the text and its ground, at least
        } texts[] = {
            {window_.Find<QWidget>("Label1"), 80, 120},
            {window_.Find<QWidget>("Edit1"), 60, 120},
            {window_.Find<QWidget>("CheckBox1"), 80, 120},
            {window_.Find<QWidget>("Button1"), 90, 120},
            {window_.Find<QWidget>("Button2"), 90, 30}, // disabled, and dimmed
        };
        for (const auto& text : texts) {
            const TLightness range = LightnessOf(main, at(text.control).adjusted(2, 2, -2, -2));
            QVERIFY2(range.Darkest < text.dark, qPrintable(text.control->objectName()));
            QVERIFY2(range.Lightest - range.Darkest > text.contrast,
                     qPrintable(text.control->objectName()));
        }
        // A group's caption, drawn by the style.
        const auto* typeGroup = window_.Find<QGroupBox>("GroupBox2");
        const QRect caption(at(typeGroup).topLeft() + QPoint(8, 0),
                            QSize(typeGroup->fontMetrics().horizontalAdvance(typeGroup->title()),
                                  typeGroup->fontMetrics().height()));
        QVERIFY(LightnessOf(main, caption).Lightest > 180);

        window_.Help()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.Help()));
        const QImage help = window_.Help()->grab().toImage();
        const TLightness purpose =
            LightnessOf(help, at(window_.Help()->Memo1).adjusted(4, 4, -4, -4));
        QVERIFY(purpose.Darkest < 60);
        QVERIFY(purpose.Lightest > 180);
    }
};

QUORVANE_TEST_CLASS(WindowStyle)
#include "StyleTest.moc"
