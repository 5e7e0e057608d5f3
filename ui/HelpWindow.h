// The help window: what the program is for, how to use it, and who makes it, beside a picture.
// It is layout and text alone. The program's main routine creates it hidden, right after the
// main window; "Help me!" shows it and brings it to the front; its close box, and Escape, only
// hide it, so that it comes back as it was left, with the user's edits to the use text, at the
// place and size it had. Its controls are built, and the picture is decoded from the JPEG bytes
// kept in the program (ui/JpegPicture.h), when the window is first shown: until then the
// controls below are null.
#pragma once

#include <QWidget>

#include <span>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;

namespace quorvane::ui {
class TLabel;

// Decodes the JPEG into `image`, drawn at its own size from the top-left corner. A picture that
// cannot be decoded is reported like every other error, and the box stays empty.
void ShowJpeg(QLabel* image, std::span<const unsigned char> jpeg);
} // namespace quorvane::ui

class THelpWindow : public QWidget {
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

    // The controls, all owned by the window, from its first showing on.
    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // the purpose, read-only
    QGroupBox* GroupBox2 = nullptr;
    QPlainTextEdit* Memo2 = nullptr; // the use, editable
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Image1 = nullptr;
    quorvane::ui::TLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
                         *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
