// Our small toolkit layer over Qt Widgets: the control behaviours that the main window's flows
// rely on, where Qt's own differ.
//   TEdit         a single-line field with no length limit (Qt's default cuts at 32,767).
//                 The header field: its change event is QLineEdit::textChanged, which comes on
//                 every change of the text, typed or set by the program, before setText returns,
//                 and never for the same text; Click comes on release of the left button over
//                 the field.
//   TFileField    the header field: a TEdit that shows a file's path, which only its dialog
//                 sets: typing adds nothing, and Enter and Space raise Click as a click does.
//   TComboBox     an editable box whose typed text completes to the first item that begins so
//                 (letter case ignored), selecting the completed tail; Select comes for every
//                 change of the selected item by the user: a click in the list, and Enter or
//                 the focus leaving the box after typing or after stepping with the arrow keys,
//                 which select the first item that the text begins (a dialog that a pick opens
//                 must not take the keys still being typed, nor open on each step across the
//                 list). It never comes from the program, nor for the item already selected. The
//                 program's texts show from their start, and the open list shows whole names, wider
//                 than the box where they need it, and opens at the item whose text the box shows.
//   TRadioButton  Click only when the button becomes selected; the buttons of one parent are
//                 one tab stop, at the selected button.
//   TLabel        a static text as wide as its text, at its designed place and height: the
//                 designed widths are those of the designed font, and a wider face would cut
//                 the text ("Found." in the type label) short.
//   TMemo         a text box that keeps each line followed by the frame's line end (CR LF, or
//                 LF for a GNU frame), the last one too, and copies exactly that text to the
//                 clipboard.
//   TButton       a push button that Enter and the keypad's Enter click when it has the focus,
//                 as Space does: Qt does that only for the default button and autoDefault
//                 buttons, and a button is autoDefault by default only inside a dialog.
// Text crosses into the core with every byte kept (ui/ByteText.h).
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

namespace quorvane::ui {

// Gives a control its designed name, by which tests find it, and hands it back.
template <class TControl> TControl* Named(TControl* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent);

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TFileField : public TEdit {
public:
    explicit TFileField(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TComboEdit;

class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent);

    // Sets the shown text and raises nothing. An item stays selected only when the text is
    // that item's.
    void SetText(const QString& text);
    // Replaces the list. The shown text stays and no item is selected.
    void SetItems(const QStringList& items);
    // The text of the item that the user (or the program, by showing its text) selected last;
    // empty when none is.
    QString SelectedItem() const;

    void showPopup() override;

signals:
    void Select();

protected:
    // The arrow keys, Page Up and Down, Home and End step through the closed list without
    // selecting: the step is selected as typed text is.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TComboEdit;
    // After a printable key has left the caret at the end of the text.
    void CompleteTyped();
    // On Enter, and as the focus leaves the box: selects what the typed text begins.
    void CommitTyped();
    void UserSelected(int index);

    int selected_ = -1;  // the item the user or the program selected last
    bool typed_ = false; // the user has typed since the last selection or program text
};

class TRadioButton : public QRadioButton {
    Q_OBJECT
public:
    TRadioButton(const QString& caption, QWidget* parent);

signals:
    void Click();
};

class TButton : public QPushButton {
public:
    TButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TLabel : public QLabel {
public:
    TLabel(const QString& caption, QWidget* parent);

    // Sets the text and takes its width.
    void SetCaption(const QString& caption);
    void FitToText();
};

class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(QWidget* parent);

    // Replaces the whole text: each line followed by a line end, the last one too; Text() and
    // the clipboard end each line with `lineEnd`, the frame's own (CR LF, or LF for GNU).
    void SetLines(const QStringList& lines, const QString& lineEnd = QStringLiteral("\r\n"));
    // Replaces the first line where it reads `from`, as an edit that Undo takes back.
    void ReplaceFirstLine(const QString& from, const QString& to);
    // The whole text with the line end between lines, exactly as the box keeps it: after
    // SetLines the text ends with the line end. No character is converted but the line ends.
    QString Text() const;
    // Selects the whole text and puts Text() on the clipboard as plain text, with U+FFFD for
    // each kept byte (ui/ByteText.h); an empty box leaves the clipboard as it was.
    void CopyAllToClipboard();

protected:
    // A selection copied or dragged out goes as "Copy To Clipboard" puts the whole text: line
    // ends as CR LF, U+FFFD for each kept byte.
    QMimeData* createMimeDataFromSelection() const override;

private:
    QString WithFileLineEnds(QString text) const;

    QString lineEnd_ = QStringLiteral("\r\n");
};

} // namespace quorvane::ui
