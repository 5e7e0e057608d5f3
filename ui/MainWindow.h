// The main window. The header field's prompt (or a pick in the type list, which proposes the
// type's header, or the header named on the command line) hands the chosen file to the header
// scanner, and the window keeps the facts of that read and shows what it found: the path, the
// type label, the device name, and in each of the two pin groups one of the device's ports with
// the boxes of its pins. "Update" has the core write the frame into the text box from those
// facts, the type they name, and the register fields, the interrupt box and the pin groups read
// at that moment, and shows the core's notes on that frame in the notes line below the box. A
// dialog that is cancelled reads nothing: the controls show the last read again, whose frame
// "Update" still writes. From the box the frame goes to the clipboard or a file; the notes line
// says where a file was written. The family buttons narrow the type list to a family of
// quorvane::AvrFamilies. Every handler runs inside an error guard (ui/ErrorReport.h).
//
// The controls are members named by their role; each object keeps its designed name (Edit1,
// CheckBox2, ...), by which the design table (ui/Design.h) places it and tests find it.
#pragma once

#include "device/Device.h"
#include "generate/Frame.h"
#include "source/Companion.h"
#include "source/DeviceSource.h"

#include <QWidget>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class THelpWindow;

namespace quorvane::ui {
class TComboBox;
class TFileDialog;
class TFileField;
class TLabel;
class TMemo;
class TPinGroup;
} // namespace quorvane::ui

class TMainWindow : public QWidget {
public:
    // "Help me!" shows `help`, which outlives the main window.
    explicit TMainWindow(THelpWindow& help, QWidget* parent = nullptr);

    // Reads the header at `path` as though it had been chosen in the header dialog; an error is
    // shown as every other.
    void ReadChosenHeader(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The controls, all owned by the window, in the design's order.
    QGroupBox* headerGroup;
    quorvane::ui::TLabel* headerLabel;
    quorvane::ui::TFileField* headerField;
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
    quorvane::ui::TPinGroup* leftPins;  // designed for port A
    quorvane::ui::TPinGroup* rightPins; // designed for port B
    quorvane::ui::TMemo* frameBox;
    QPlainTextEdit* notesLine;
    QPushButton* updateButton;
    QPushButton* copyButton;
    QPushButton* writeButton;
    QCheckBox* gnuBox; // the frame for the GNU toolchain, else for Atmel's assembler
    QPushButton* helpButton;
    QPushButton* closeButton;
    quorvane::ui::TFileDialog* saveDialog;

    // The help window, the program's; "Help me!" shows it.
    THelpWindow& helpWindow;

    // The device of the last header read, or of avr-libc's facts, and the full path of the last
    // header chosen: the device of no header before the first read, and after a failed one.
    quorvane::TSourcedDevice lastRead;
    QString lastReadPath;
    bool deviceRead = false; // the last read succeeded
    // The frame in the box, once "Update" has written one.
    std::optional<quorvane::TFrame> shownFrame;

    void CreateControls();
    void PlaceControls();
    // Where the window is larger than designed, the controls that follow its size.
    void FollowSize();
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
    void ReadHeader(const QString& path);
    // Every control that shows a read shows the last one.
    void ShowLastRead();
    // Offers the device's ports in the pin groups, each group every port but the other's.
    // Afresh, after a read, each group shows its designed port where the device has it, else
    // the first port that the other group does not show; else the ports stay as chosen.
    void OfferPorts(bool afresh);
    // The pin boxes enabled for the ports that the groups show.
    void EnablePins();
    // The frame into the text box, its notes into the notes line.
    void GenerateSource();
    // The file that the shown frame includes, which Write To File writes beside it: the
    // header's definitions for a GNU frame of a device that avr-libc lacks, the header from
    // avr-libc's facts for an avrasm frame; nothing where the frame needs none.
    std::optional<quorvane::TCompanionFile> CompanionToWrite() const;
    // A pick of a type whose header the header folder lacks: avr-libc's facts, where avr-libc
    // has the device.
    bool ReadFromAvrLibc(const std::string& name, const std::string& folder);
    // The header last read, which no file that the window writes may take the place of.
    std::vector<std::string> HeaderToKeep() const;
    // Sets the field's text without its change event, which would prompt again.
    void SetHeaderField(const QString& text);
};
