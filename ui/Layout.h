// Fixed layouts as designed: every control at its designed left, top, width and height, for a
// window font whose text measures 13 pixels high. Where the font measures otherwise, every
// number is scaled in that proportion.
#pragma once

#include <QFont>
#include <QRect>

class QWidget;

namespace quorvane::ui {

// The designed font's text height, in pixels, that the layout numbers are made for.
inline constexpr int DesignTextHeight = 13;

// The window face's stretch (QFont::setStretch). DejaVu Sans Condensed is a face of stretch 87,
// so Qt narrows it by 79/87, to about 91 % of its own width.
inline constexpr int WindowFaceStretch = 79;

// "MS Sans Serif" 8 points where the system has it; else DejaVu Sans Condensed 8 points,
// narrowed to WindowFaceStretch (DejaVu Sans narrowed the same where Condensed is missing).
QFont WindowFont();
// "Courier New" 8 points, or the nearest monospaced face (Liberation Mono stands in for it).
QFont FixedFont();

// The height of one line of text in this font on the screen, in whole pixels.
double TextHeight(const QFont& font);

class TLayoutScale {
public:
    // Measures the font's text height on the screen.
    explicit TLayoutScale(const QFont& font);

    double Factor() const { return factor_; }
    int operator()(int designed) const;

    // The designed rectangle, scaled.
    QRect Rect(int left, int top, int width, int height) const;
    void Place(QWidget* control, int left, int top, int width, int height) const;
    // A window's position on the screen is as designed and not scaled; its outer size, the
    // window manager's frame included, is (ui/WindowFrame.h). With `atLeast`, that size is
    // also the window's least.
    void PlaceWindow(QWidget* window, int left, int top, int width, int height,
                     bool atLeast = false) const;

private:
    double factor_;
};

} // namespace quorvane::ui
