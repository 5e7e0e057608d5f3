#include "ui/Controls.h"

#include "ui/ByteText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <limits>

namespace quorvane::ui {

namespace {
// Lifts Qt's default limit of 32,767 characters: the texts reach the frame whole.
void NoLengthLimit(QLineEdit* field) {
    field->setMaxLength(std::numeric_limits<int>::max());
}
} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    NoLengthLimit(this);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

TFileField::TFileField(QWidget* parent) : TEdit(parent) {
    // Selectable and copyable, never typed into.
    setReadOnly(true);
}

void TFileField::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        emit Click();
        return;
    }
    TEdit::keyPressEvent(event);
}

// The edit part of TComboBox: completes typed text once Qt has inserted the key, and selects
// on Enter and as the focus leaves.
class TComboEdit : public QLineEdit {
public:
    explicit TComboEdit(TComboBox* box) : QLineEdit(box), box_(box) { NoLengthLimit(this); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            box_->CommitTyped();
            QLineEdit::keyPressEvent(event);
            return;
        }
        const QString typed = event->text();
        const bool printable = !typed.isEmpty() && typed.front().isPrint() &&
                               !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        QLineEdit::keyPressEvent(event);
        if (printable && !hasSelectedText() && cursorPosition() == text().size())
            box_->CompleteTyped();
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // Not for the box's own list, which takes the focus as it drops down, nor for another
        // window taking the keys for a while.
        const QWidget* now = QApplication::focusWidget();
        const bool ownList = now && box_->view() && now->window() == box_->view()->window();
        if (!ownList && event->reason() != Qt::PopupFocusReason &&
            event->reason() != Qt::ActiveWindowFocusReason)
            box_->CommitTyped();
    }

private:
    TComboBox* box_;
};

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    // The line edit alone makes the box editable; setEditable would also build the list's popup,
    // which costs the start about a millisecond and 0.3 MiB a box before anyone opens it.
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
    connect(edit, &QLineEdit::textEdited, this, [this] { typed_ = true; });
}

void TComboBox::SetText(const QString& text) {
    lineEdit()->setText(text);
    // From its start, where a long name says what it is.
    lineEdit()->setCursorPosition(0);
    // An item counts as selected only while the box shows its text, so that the user can pick
    // it again once the program has shown something else. The list keeps its current row, from
    // which the arrow keys go on.
    selected_ = currentIndex() >= 0 && itemText(currentIndex()) == text ? currentIndex() : -1;
    typed_ = false;
}

void TComboBox::SetItems(const QStringList& items) {
    const QString shown = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    {
        const QSignalBlocker quiet(this);
        clear();
        addItems(items);
        // Qt selects the first item of a list that was empty.
        setCurrentIndex(-1);
    }
    lineEdit()->setText(shown);
    lineEdit()->setCursorPosition(cursor);
    selected_ = -1;
    typed_ = false;
}

QString TComboBox::SelectedItem() const {
    return selected_ >= 0 ? itemText(selected_) : QString();
}

void TComboBox::showPopup() {
    // Set here, not at construction, since asking for the view builds the popup.
    view()->setTextElideMode(Qt::ElideNone);
    QComboBox::showPopup();
    QAbstractItemView* list = view();
    // Qt opens the list at the box's current row, which the program's texts leave as it was:
    // open it at the type that the box shows. A text that names no item leaves the row from
    // which the arrow keys go on.
    if (const int shown = findText(lineEdit()->text(), Qt::MatchFixedString); shown >= 0) {
        const QModelIndex item = model()->index(shown, modelColumn(), rootModelIndex());
        list->setCurrentIndex(item);
        list->scrollTo(item, QAbstractItemView::PositionAtCenter);
    }
    // Qt widens the list of an editable box to nothing: do it, within the screen.
    QWidget* popup = list->window();
    const int needed = list->sizeHintForColumn(0) + popup->width() - list->viewport()->width();
    if (needed <= popup->width())
        return;
    const QRect screen = this->screen()->availableGeometry();
    QRect area = popup->geometry();
    area.setWidth(std::min(needed, screen.width()));
    if (area.right() > screen.right())
        area.moveRight(screen.right());
    popup->setGeometry(area);
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
    // The edit part takes Home and End for its caret; the steps through the list come here.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    const bool back = key == Qt::Key_Up || key == Qt::Key_PageUp;
    const bool on = key == Qt::Key_Down || key == Qt::Key_PageDown;
    if (!plain || (!back && !on) || count() == 0) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const int by = key == Qt::Key_Up || key == Qt::Key_Down ? 1 : maxVisibleItems();
    const int step =
        back ? std::max(0, currentIndex() - by) : std::min(count() - 1, currentIndex() + by);
    if (step != currentIndex()) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(step);
    }
    // The step shows its item from the start, and is selected on Enter or as the focus leaves.
    lineEdit()->setText(itemText(step));
    lineEdit()->setCursorPosition(0);
    typed_ = true;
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
        lineEdit()->setSelection(int(typed.size()), int(item.size() - typed.size()));
        return;
    }
}

void TComboBox::CommitTyped() {
    if (!typed_)
        return;
    typed_ = false;
    // What was typed, without the completed tail: a whole name typed is that item, though an
    // item before it begins so too ("ATMEGA8A" before "ATMEGA8").
    const QString text = lineEdit()->text();
    const bool tail = lineEdit()->hasSelectedText() && lineEdit()->selectionEnd() == text.size();
    const QString typed = tail ? text.left(lineEdit()->selectionStart()) : text;
    if (typed.isEmpty())
        return;
    int index = findText(typed, Qt::MatchFixedString);
    const bool whole = index >= 0;
    for (int row = 0; index < 0 && row < count(); ++row)
        if (itemText(row).startsWith(typed, Qt::CaseInsensitive))
            index = row;
    if (index < 0)
        return;
    // The text stays as typed, with the completion only where that is the item: the register
    // box's text goes into the frame as it stands.
    if (index != currentIndex()) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
        lineEdit()->setText(text);
    }
    if (whole && tail)
        lineEdit()->setText(typed);
    else if (tail) // the completion stays selected, for the next key to replace
        lineEdit()->setSelection(int(typed.size()), int(text.size() - typed.size()));
    UserSelected(index);
}

void TComboBox::UserSelected(int index) {
    typed_ = false;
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

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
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

void TMemo::SetLines(const QStringList& lines, const QString& lineEnd) {
    lineEnd_ = lineEnd;
    // A document that ends in an empty block shows every line followed by its line end.
    setPlainText(lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n');
}

void TMemo::ReplaceFirstLine(const QString& from, const QString& to) {
    const QTextBlock first = document()->begin();
    if (!first.isValid() || first.text() != from || from == to)
        return;
    QTextCursor line(first);
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    line.insertText(to);
}

// The box's paragraph ends, and the line breaks typed with Shift+Enter, as the file's line ends.
QString TMemo::WithFileLineEnds(QString text) const {
    text.replace(QChar::ParagraphSeparator, lineEnd_);
    text.replace(QChar::LineSeparator, lineEnd_);
    return text;
}

QString TMemo::Text() const {
    // Block by block rather than toPlainText(), which turns no-break spaces into blanks.
    QString text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin())
            text += QChar::ParagraphSeparator;
        text += block.text();
    }
    return WithFileLineEnds(text);
}

void TMemo::CopyAllToClipboard() {
    selectAll();
    // Copying nothing leaves the clipboard as it was.
    if (document()->isEmpty())
        return;
    // The whole text as the file has it, in the form that other programs can read.
    QGuiApplication::clipboard()->setText(DesktopText(Text()));
}

QMimeData* TMemo::createMimeDataFromSelection() const {
    auto* mime = new QMimeData;
    mime->setText(DesktopText(WithFileLineEnds(textCursor().selectedText())));
    return mime;
}

} // namespace quorvane::ui
