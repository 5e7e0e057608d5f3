// The main window. The header field's prompt (or a pick in the type list, which proposes the
// type's header) hands the chosen file to the header scanner, and the window keeps the facts of
// that read and shows what it found: the type label, the device name, the pin boxes of ports A
// and B. "Update" has the core write the frame into the text box from those facts, the type
// they name, and the register fields, the interrupt box and the pin boxes read at that moment.
// A pick whose dialog is cancelled reads nothing, so the frame stays that of the last read. From
// the box the frame goes to the clipboard or a file. The family buttons narrow the type list to
// a family of quorvane::AvrFamilies. Every handler runs inside an error guard
// (ui/ErrorReport.h).
//
// The controls are members named by their role; each object keeps its designed name (Edit1,
// CheckBox2, ...), by which the design table (ui/Design.h) places it and tests find it.
#pragma once

#include "generate/GnuTarget.h"
#include "header/Header.h"

#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <string_view>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class THelpWindow;

namespace quorvane::ui {
class TComboBox;
class TEdit;
class TFileDialog;
class TLabel;
class TMemo;
} // namespace quorvane::ui

class TMainWindow : public QWidget {
public:
    // "Help me!" shows `help`, which outlives the main window.
    explicit TMainWindow(THelpWindow& help, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using TPinBoxes = std::array<QCheckBox*, 8>; // pin n is box n

    // The controls, all owned by the window, in the design's order.
    QGroupBox* headerGroup;
    quorvane::ui::TLabel* headerLabel;
    quorvane::ui::TEdit* headerField;
    quorvane::ui::TFileDialog* headerDialog;
    QGroupBox* typeGroup;
    QGroupBox* familyFrame;
    QButtonGroup* familyButtons; // each button's id is its family's index in AvrFamilies
    quorvane::ui::TLabel* typeLabel;
    quorvane::ui::TComboBox* typeBox;
    quorvane::ui::TLabel* foundLabel;
    quorvane::ui::TLabel* registerNameLabel;
    QLineEdit* registerNameField;
    quorvane::ui::TLabel* registerLabel;
    quorvane::ui::TComboBox* registerBox;
    QCheckBox* interruptsBox;
    QGroupBox* portAGroup;
    TPinBoxes portAPins;
    QGroupBox* portBGroup;
    TPinBoxes portBPins;
    quorvane::ui::TMemo* frameBox;
    QPushButton* updateButton;
    QPushButton* copyButton;
    QPushButton* writeButton;
    QCheckBox* gnuBox; // the frame for the GNU toolchain, else for Atmel's assembler
    QPushButton* helpButton;
    QPushButton* closeButton;
    quorvane::ui::TFileDialog* saveDialog;

    // The help window, the program's; "Help me!" shows it.
    THelpWindow& helpWindow;

    // The facts of the last header read; empty before the first read and after a failed one.
    quorvane::THeader lastRead;
    std::string lastReadPath;
    // What the frame in the box is built with, where it is a GNU frame.
    std::optional<quorvane::TGnuTarget> shownGnu;

    void CreateControls();
    void PlaceControls();
    void SetTabOrder();
    void ConnectHandlers();

    // The event handlers.
    void FormShow();
    void Edit1Change(); // the header field's change and its click
    void ComboBox2Select();
    void RadioButtonClick(int family);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button4Click();

    void FillTypeList(std::string_view prefix);
    // The header scan, then the window update.
    void ReadHeader(const std::string& path);
    // The frame into the text box.
    void GenerateSource();
    // A GNU frame whose device avr-libc lacks: the header's definitions beside `framePath`.
    void WriteGnuDefinitionsBeside(const QString& framePath);
    // Sets the field's text without its change event, which would prompt again.
    void SetHeaderField(const QString& text);
};
