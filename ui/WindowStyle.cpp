#include "ui/WindowStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace quorvane::ui {

TWindowStyle::TWindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

const TLayoutScale& TWindowStyle::ScaleOf(const QWidget* widget) const {
    // Asked for on every paint: the last font's scale is kept.
    const QFont font = widget ? widget->font() : QApplication::font();
    if (!scaledFont_ || *scaledFont_ != font) {
        scaledFont_ = font;
        scale_.emplace(font);
    }
    return *scale_;
}

int TWindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return ScaleOf(widget)(13);
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return ScaleOf(widget)(4);
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect TWindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl part, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box)
        return QProxyStyle::subControlRect(control, option, part, widget);
    const int textHeight = box->fontMetrics.height();
    QRect frame = box->rect;
    frame.setTop(box->rect.top() + (box->text.isEmpty() ? 0 : textHeight / 2));
    switch (part) {
    case SC_GroupBoxFrame:
        return frame;
    case SC_GroupBoxLabel: {
        if (box->text.isEmpty())
            return {};
        // The caption's background covers the frame line, a pixel's room on either side.
        const int pad = ScaleOf(widget)(1);
        const int width = box->fontMetrics.horizontalAdvance(box->text) + 2 * pad;
        return {box->rect.left() + ScaleOf(widget)(8) - pad, box->rect.top(), width, textHeight};
    }
    case SC_GroupBoxContents: {
        const int line = pixelMetric(PM_DefaultFrameWidth, option, widget);
        QRect inside = frame.adjusted(line, line, -line, -line);
        inside.setTop(std::max(inside.top(), box->rect.top() + textHeight));
        return inside;
    }
    default:
        return {};
    }
}

void TWindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect label = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
    painter->save();
    // An etched line, dark with light beside it, that stops on either side of the caption.
    painter->setClipRegion(QRegion(box->rect).subtracted(label));
    painter->setBrush(Qt::NoBrush);
    const QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
    painter->setPen(box->palette.color(QPalette::Dark));
    painter->drawRect(frame.adjusted(0, 0, -2, -2));
    painter->setPen(box->palette.color(QPalette::Light));
    painter->drawRect(frame.adjusted(1, 1, -1, -1));
    painter->restore();
    if (!label.isEmpty())
        proxy()->drawItemText(painter, label, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                              box->state & State_Enabled, box->text, QPalette::WindowText);
}

void UseWindowStyle() {
    // The application owns its style as a child; asking QApplication::style() instead would
    // first build the desktop's style for nothing.
    if (!qApp->findChild<TWindowStyle*>(QString(), Qt::FindDirectChildrenOnly))
        QApplication::setStyle(new TWindowStyle);
}

} // namespace quorvane::ui
