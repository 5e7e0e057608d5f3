// The main window. The header field's prompt (or a pick in the type list, which proposes the
// type's header) hands the chosen file to the header scanner, and the window keeps the facts of
// that read and shows what it found: the type label, the device name, the pin boxes of ports A
// and B. "Update" has the core write the frame into the text box from those facts, the type
// they name, and the register fields, the interrupt box and the pin boxes read at that moment.
// A pick whose dialog is cancelled reads nothing, so the frame stays that of the last read. From
// the box the frame goes to the clipboard or a file. Every handler runs inside an error guard
// (ui/ErrorReport.h).
#pragma once

#include "header/Header.h"

#include <QWidget>

#include <array>
#include <string>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace quorvane::ui {
class TComboBox;
class TEdit;
class TFileDialog;
class TLabel;
class TMemo;
class TRadioButton;
} // namespace quorvane::ui

class TForm1 : public QWidget {
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The controls, all owned by the window.
    QGroupBox* GroupBox1;
    quorvane::ui::TEdit* Edit1;
    quorvane::ui::TLabel* Label1;
    quorvane::ui::TFileDialog* OpenDialog1;
    QGroupBox* GroupBox2;
    quorvane::ui::TLabel* Label2;
    quorvane::ui::TMemo* Memo1;
    QLineEdit* Edit3;
    quorvane::ui::TLabel* Label3;
    quorvane::ui::TComboBox* ComboBox1;
    quorvane::ui::TLabel* Label4;
    QCheckBox* CheckBox1;
    QGroupBox* GroupBox3;
    QCheckBox *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7, *CheckBox8,
        *CheckBox9;
    QGroupBox* GroupBox4;
    QCheckBox *CheckBox10, *CheckBox11, *CheckBox12, *CheckBox13, *CheckBox14, *CheckBox15,
        *CheckBox16, *CheckBox17;
    QPushButton *Button1, *Button2, *Button3, *Button4;
    quorvane::ui::TFileDialog* SaveDialog1;
    quorvane::ui::TLabel* Label5;
    quorvane::ui::TComboBox* ComboBox2;
    QGroupBox* RadioGroup1;
    quorvane::ui::TRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4,
        *RadioButton5, *RadioButton6, *RadioButton7, *RadioButton8;
    QPushButton* Button5;

    // The event handlers. Each receives the event's sender and ignores it.
    void FormShow(QObject* Sender);
    void Edit1Change(QObject* Sender); // the header prompt: the field's change and its click
    void ComboBox2Select(QObject* Sender);
    void RadioButton1Click(QObject* Sender);
    void RadioButton2Click(QObject* Sender);
    void RadioButton3Click(QObject* Sender);
    void RadioButton4Click(QObject* Sender);
    void RadioButton5Click(QObject* Sender);
    void RadioButton6Click(QObject* Sender);
    void RadioButton7Click(QObject* Sender);
    void RadioButton8Click(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void Button5Click(QObject* Sender);

    // The facts of the last header read; empty before the first read and after a failed one.
    quorvane::THeader LastRead;
    // Whether a click into the header field, or a change of its text, opens the header dialog.
    // Cleared while the prompt sets the field itself, so that the nested change does nothing.
    bool HeaderPromptArmed = false;

    void FillTypeList(const std::string& prefix);
    // "Update": the frame into the text box.
    void GenerateSource();
    // The header scan, then the window update.
    void ReadHeaderFile(const std::string& path);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void PlaceControls();
    void SetTabOrder();
    void ConnectHandlers();

    std::array<QCheckBox*, 8> PortBBoxes() const;
    std::array<QCheckBox*, 8> PortABoxes() const;
};

// The main window, created first by the program's main routine.
extern TForm1* Form1;
