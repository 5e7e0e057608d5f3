#include "ui/PinGroup.h"

#include "ui/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace quorvane::ui {

namespace {
const QString CaptionStart = QStringLiteral("Port");
const QString CaptionEnd = QStringLiteral("Output");
} // namespace

TPinGroup::TPinGroup(char port, int firstBox, const char* chooserName, QWidget* parent)
    : QGroupBox(parent), port_(port) {
    for (std::size_t pin = 0; pin < boxes_.size(); ++pin) {
        const QByteArray name = "CheckBox" + QByteArray::number(firstBox + int(pin));
        boxes_[pin] = Named(new QCheckBox(this), name.constData());
        connect(boxes_[pin], &QCheckBox::toggled, this,
                [this, pin](bool checked) { emit PinTicked(int(pin), checked); });
    }
    chooser_ = Named(new QComboBox(this), chooserName);
    // The wheel scrolls past the group and never changes the port by the way.
    chooser_->setFocusPolicy(Qt::StrongFocus);
    connect(chooser_, &QComboBox::activated, this, [this](int index) {
        const QString letter = chooser_->itemText(index);
        if (letter.size() != 1 || letter.front().toLatin1() == port_)
            return;
        Show(letter.front().toLatin1());
        emit PortChosen();
    });
    Offer(std::string(1, port), port);
    PlaceChooser();
}

TPinChecks TPinGroup::Checks() const {
    TPinChecks checks{};
    for (std::size_t pin = 0; pin < boxes_.size(); ++pin)
        checks[pin] = boxes_[pin]->isChecked();
    return checks;
}

void TPinGroup::ShowChecks(const TPinChecks& checks) {
    for (std::size_t pin = 0; pin < boxes_.size(); ++pin) {
        const QSignalBlocker quiet(boxes_[pin]);
        boxes_[pin]->setChecked(checks[pin]);
    }
}

void TPinGroup::Offer(const std::string& letters, char port) {
    {
        const QSignalBlocker quiet(chooser_);
        chooser_->clear();
        for (const char letter : letters)
            chooser_->addItem(QString(QChar(letter)));
        if (letters.find(port) == std::string::npos)
            chooser_->addItem(QString(QChar(port)));
    }
    Show(port);
}

void TPinGroup::Show(char port) {
    port_ = port;
    {
        const QSignalBlocker quiet(chooser_);
        chooser_->setCurrentIndex(chooser_->findText(QString(QChar(port))));
    }
    for (std::size_t pin = 0; pin < boxes_.size(); ++pin)
        boxes_[pin]->setText(QString("%1%2").arg(QChar(port)).arg(pin));
    setAccessibleName(QString("%1 %2 %3").arg(CaptionStart, QChar(port), CaptionEnd));
}

void TPinGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    PlaceChooser();
}

void TPinGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        PlaceChooser();
}

void TPinGroup::PlaceChooser() {
    // The caption is "Port", a run of blanks as wide as the chooser and a blank either side,
    // and "Output": the style draws it and breaks the frame line for it, and the chooser
    // covers the blanks.
    // As wide as the widest letter, whichever the list holds, so that the caption keeps its
    // width; as high as the style wants it, where there is the room.
    QStyleOptionComboBox box;
    box.initFrom(chooser_);
    const QFontMetrics metrics = chooser_->fontMetrics();
    const QSize wanted = chooser_->style()->sizeFromContents(
        QStyle::CT_ComboBox, &box, QSize(metrics.horizontalAdvance(u'W'), metrics.height()),
        chooser_);
    const int blank = std::max(1, fontMetrics().horizontalAdvance(u' '));
    const int blanks = int(std::ceil(double(wanted.width()) / blank)) + 2;
    const QString caption = CaptionStart + QString(blanks, u' ') + CaptionEnd;
    if (title() != caption)
        setTitle(caption);

    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect label =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    // Between the caption's top and the boxes below it.
    const int below = boxes_[0]->y();
    const int height = std::clamp(wanted.height(), 1, std::max(1, below));
    const int top = std::clamp(label.center().y() - height / 2, 0, std::max(0, below - height));
    // The style centres the caption's text in its rectangle.
    const int textLeft =
        label.left() + (label.width() - fontMetrics().horizontalAdvance(caption)) / 2;
    const int gapStart = textLeft + fontMetrics().horizontalAdvance(CaptionStart);
    const int gap = blanks * blank;
    chooser_->setGeometry(gapStart + (gap - wanted.width()) / 2, top, wanted.width(), height);
}

} // namespace quorvane::ui
