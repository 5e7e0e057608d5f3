#include "ui/Layout.h"

#include <QFontMetrics>
#include <QWidget>

#include <cmath>

namespace quorvane::ui {

QFont WindowFont() {
    QFont font;
    // DejaVu Sans Condensed comes closest to the designed face's widths, so that captions fit
    // the designed sizes; plain DejaVu Sans is wider and cuts several of them.
    font.setFamilies({"MS Sans Serif", "DejaVu Sans Condensed", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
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
