#include "ui/Controls.h"

#include "ui/ByteText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTextBlock>

namespace quorvane::ui {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

// The edit part of TComboBox: completes typed text once Qt has inserted the key.
class TComboEdit : public QLineEdit {
public:
    explicit TComboEdit(TComboBox* box) : QLineEdit(box), box_(box) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        const bool printable = !typed.isEmpty() && typed.front().isPrint() &&
                               !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        QLineEdit::keyPressEvent(event);
        if (printable && !hasSelectedText() && cursorPosition() == text().size())
            box_->CompleteTyped();
    }

private:
    TComboBox* box_;
};

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    auto* edit = new TComboEdit(this);
    setLineEdit(edit);
    // Qt's own completer selects nothing until Enter; ours selects as the user types.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    // Qt makes an item current when editing ends on a text equal to it; that is no choice of
    // the user's, and the program's own texts would raise a select event that way.
    disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
    connect(this, &QComboBox::activated, this, &TComboBox::UserSelected);
}

void TComboBox::SetText(const QString& text) {
    lineEdit()->setText(text);
    // An item counts as selected only while the box shows its text, so that the user can pick
    // it again once the program has shown something else. The list keeps its current row, from
    // which the arrow keys go on.
    selected_ = currentIndex() >= 0 && itemText(currentIndex()) == text ? currentIndex() : -1;
}

void TComboBox::SetItems(const QStringList& items) {
    const QString shown = lineEdit()->text();
    {
        const QSignalBlocker quiet(this);
        clear();
        addItems(items);
        // Qt selects the first item of a list that was empty.
        setCurrentIndex(-1);
    }
    lineEdit()->setText(shown);
    selected_ = -1;
}

QString TComboBox::SelectedItem() const {
    return selected_ >= 0 ? itemText(selected_) : QString();
}

void TComboBox::CompleteTyped() {
    const QString typed = lineEdit()->text();
    if (typed.isEmpty())
        return;
    for (int index = 0; index < count(); ++index) {
        const QString item = itemText(index);
        if (!item.startsWith(typed, Qt::CaseInsensitive))
            continue;
        {
            const QSignalBlocker quiet(this);
            setCurrentIndex(index);
        }
        // The typed letters stay as typed; the completed tail is selected, so that the next
        // key replaces it.
        lineEdit()->setText(typed + item.mid(typed.size()));
        lineEdit()->setSelection(typed.size(), item.size() - typed.size());
        UserSelected(index);
        return;
    }
}

void TComboBox::UserSelected(int index) {
    if (index == selected_)
        return;
    selected_ = index;
    emit Select();
}

TRadioButton::TRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (!checked)
            return;
        // The family is one tab stop, at its selected button, as the arrow keys expect.
        for (auto* sibling :
             parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            sibling->setFocusPolicy(sibling == this ? Qt::StrongFocus : Qt::ClickFocus);
        emit Click();
    });
}

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    FitToText();
}

void TLabel::FitToText() {
    resize(sizeHint().width(), height());
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on, as in every other control of the window.
    setTabChangesFocus(true);
}

void TMemo::SetLines(const QStringList& lines) {
    // A document that ends in an empty block shows every line followed by its line end.
    setPlainText(lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n');
}

QString TMemo::Text() const {
    // Block by block rather than toPlainText(), which turns no-break spaces into blanks.
    QString text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin())
            text += QStringLiteral("\r\n");
        QString line = block.text();
        // A line break typed with Shift+Enter is a line end like any other.
        line.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
        text += line;
    }
    return text;
}

void TMemo::CopyAllToClipboard() {
    selectAll();
    // Copying nothing leaves the clipboard as it was.
    if (document()->isEmpty())
        return;
    // copy() would put LF-only text there, and kept bytes that other programs cannot read.
    QGuiApplication::clipboard()->setText(DesktopText(Text()));
}

} // namespace quorvane::ui
