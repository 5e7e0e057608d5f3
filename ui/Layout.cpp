#include "ui/Layout.h"

#include <QFontDatabase>
#include <QFontMetrics>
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
    // so the layout keeps its designed size; narrowed to 79 % it fits every designed caption
    // width at every text scale (docs/window-face.md has the figures of each face measured).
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

TLayoutScale::TLayoutScale(const QFont& font)
    : factor_(double(QFontMetrics(font).height()) / DesignTextHeight) {}

int TLayoutScale::operator()(int designed) const {
    return int(std::lround(designed * factor_));
}

void TLayoutScale::Place(QWidget* control, int left, int top, int width, int height) const {
    control->setGeometry((*this)(left), (*this)(top), (*this)(width), (*this)(height));
}

void TLayoutScale::PlaceWindow(QWidget* window, int left, int top, int width, int height) const {
    window->move(left, top);
    window->resize((*this)(width), (*this)(height));
}

} // namespace quorvane::ui
