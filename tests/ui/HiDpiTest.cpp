// Both windows on a screen of two device pixels to the logical pixel (CTest runs this with
// QT_SCALE_FACTOR=2): the designed logical layout, text drawn at the device's resolution
// rather than blown up, and the help picture at its designed logical size, each of its pixels
// a clean 2 x 2 block, not smoothed twice.
#include "tests/ui/BothWindows.h"
#include "tests/ui/TestMain.h"

#include "ui/Controls.h"
#include "ui/JpegPicture.h"
#include "ui/Layout.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Whether the image holds 2 x 2 blocks that are not of one colour: detail that only a
// drawing at the device's resolution has.
int MixedBlocks(const QImage& image) {
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            mixed += image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                     image.pixel(x + 1, y + 1) != corner;
        }
    return mixed;
}

} // namespace

class HiDpi : public quorvane::test::TBothWindowsTest {
    Q_OBJECT

private slots:
    void LayoutIsTheDesignedOneInLogicalPixels() {
        QCOMPARE(quorvane::ui::TLayoutScale(window_.Form()->font()).Factor(), 1.0);
        QCOMPARE(window_.Form()->size(), QSize(647, 739));
        QCOMPARE(window_.Help()->size(), QSize(434, 641));
        QCOMPARE(window_.Find<QPushButton>("Button4")->geometry(), QRect(549, 672, 75, 25));
        QCOMPARE(window_.Help()->Image1->geometry(), QRect(8, 16, 110, 157));
    }

    void TextIsDrawnAtTheDevicesResolution() {
        auto* headerLabel = window_.Find<QLabel>("Label1");
        const QImage label = headerLabel->grab().toImage();
        QCOMPARE(label.size(), headerLabel->size() * 2);
        // A text blown up from logical pixels would be 2 x 2 blocks throughout.
        QVERIFY(MixedBlocks(label) > 20);
    }

    void PictureAtItsLogicalSizeInCleanBlocks() {
        const QImage picture = quorvane::DecodeJpeg(quorvane::HelpPictureJpeg()).Image;
        const QImage shown = window_.Help()->Image1->grab().toImage();
        QCOMPARE(shown.size(), QSize(220, 314));
        QCOMPARE(MixedBlocks(shown), 0);
        for (const QPoint at : {QPoint(0, 0), QPoint(109, 0), QPoint(0, 156), QPoint(109, 156),
                                QPoint(55, 78), QPoint(30, 120)})
            QCOMPARE(QColor(shown.pixel(at * 2)), QColor(picture.pixel(at)));
    }
};

QUORVANE_TEST_CLASS(HiDpi)
#include "HiDpiTest.moc"
