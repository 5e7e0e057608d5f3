// The style of both windows, whatever the desktop's own style is: Fusion, with the few metrics
// that the fixed layout is drawn for. A group box's caption stands on its frame line, at the
// left, and the frame's top runs at half the caption's height, so that the designed controls lie
// inside the frames; check and radio indicators are 13 pixels with 4 pixels to the caption, so
// that the 17-pixel boxes of the layout hold them. Every number follows the window's text
// height, as the layout does. Colours come from the application's palette, which Qt takes from
// the desktop: a dark desktop gives dark windows.
#pragma once

#include "ui/Layout.h"

#include <QFont>
#include <QProxyStyle>

#include <optional>

namespace quorvane::ui {

class TWindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    TWindowStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

private:
    // The layout's scale for the text of this widget (or the application's).
    const TLayoutScale& ScaleOf(const QWidget* widget) const;

    mutable std::optional<QFont> scaledFont_;
    mutable std::optional<TLayoutScale> scale_;
};

// Makes TWindowStyle the application's style, once; later calls do nothing.
void UseWindowStyle();

} // namespace quorvane::ui
