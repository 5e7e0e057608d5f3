#include "ui/Layout.h"

#include "ui/WindowFrame.h"

#include <QFontDatabase>
#include <QTextLayout>
#include <QWidget>

#include <cmath>

namespace quorvane::ui {

QFont WindowFont() {
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))) {
        font.setFamilies({QStringLiteral("MS Sans Serif")});
        return font;
    }
    // DejaVu Sans Condensed measures the designed 13 pixels of text height at 96 dots per inch,
    // so the layout keeps its designed size; at stretch 79 (about 91 % of its width) it fits
    // every designed caption width at every text scale (docs/window-face.md has the figures).
    font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setStretch(WindowFaceStretch);
    return font;
}

QFont FixedFont() {
    QFont font;
    font.setFamilies({"Courier New", "Liberation Mono", "DejaVu Sans Mono"});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(8);
    return font;
}

double TextHeight(const QFont& font) {
    // One line as Qt lays text out: its ascent and descent each rounded up, which is a pixel
    // more than QFontMetrics::height() at some resolutions (16 against 15 at 120 dots per
    // inch), so that a box of n designed lines holds n lines.
    QTextLayout layout(QStringLiteral("0"), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return std::ceil(line.height());
}

TLayoutScale::TLayoutScale(const QFont& font) : factor_(TextHeight(font) / DesignTextHeight) {}

int TLayoutScale::operator()(int designed) const {
    return int(std::lround(designed * factor_));
}

QRect TLayoutScale::Rect(int left, int top, int width, int height) const {
    // The edges are scaled, not the sizes, so that controls that touch in the design touch
    // and do not overlap when rounded.
    const int x = (*this)(left), y = (*this)(top);
    return {x, y, (*this)(left + width) - x, (*this)(top + height) - y};
}

void TLayoutScale::Place(QWidget* control, int left, int top, int width, int height) const {
    control->setGeometry(Rect(left, top, width, height));
}

void TLayoutScale::PlaceWindow(QWidget* window, int left, int top, int width, int height,
                               bool atLeast) const {
    PlaceWithOuterSize(window, {left, top}, {(*this)(width), (*this)(height)}, atLeast);
}

} // namespace quorvane::ui
