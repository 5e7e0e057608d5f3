// The main window. The header field's prompt (or a pick in the type list, which proposes the
// type's header, or the header named on the command line) hands the chosen file to the header
// scanner, and the window keeps the facts of that read and shows what it found: the path, the
// type label, the device name, and in each of the two pin groups a view of one of the device's
// ports. The window keeps every port's ticks; a read clears those of the ports and pins that
// the device lacks, and says so in the notes line. "Update" checks the register fields and the
// init routines' fields by the core's rules, as the command-line tool does, and, where they
// pass, has the core write the frame into the text box from the facts, the type they name, the
// register fields, the interrupt box, every port's ticks, the init routines and the syntax box;
// a refusal names the setting and what stands in its way. The notes line below the box shows the
// notes on that frame in the window's own words, growing to a few lines. A dialog that is cancelled
// reads nothing: the controls show the last read again, whose frame "Update" still writes. From the
// box the frame goes to the clipboard or a file; the GNU frame's build line names that file, and
// the notes line adds where it was written. The family buttons narrow the type list to a family
// of quorvane::AvrFamilies. Every handler runs inside an error guard (ui/ErrorReport.h).
//
// The controls are members named by their role; each object keeps its designed name (Edit1,
// CheckBox2, ...), by which the design table (ui/Design.h) places it and tests find it.
#pragma once

#include "device/Device.h"
#include "generate/Frame.h"
#include "source/Companion.h"
#include "source/DeviceSource.h"

#include <QStringList>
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
    // The init routines' settings: an empty field asks for no routine.
    quorvane::ui::TLabel* clockLabel;
    QLineEdit* clockField; // the CPU clock in Hz
    quorvane::ui::TLabel* divideLabel;
    QLineEdit* divideField; // a classic part's clock divided at run time
    quorvane::ui::TLabel* usartLabel;
    QLineEdit* usartField; // a baud rate, or a USART's number, ":" and a rate
    quorvane::ui::TLabel* tickLabel;
    QLineEdit* tickField;   // a periodic interrupt's rate in Hz
    QCheckBox* watchdogBox; // the watchdog turned off at reset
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
    // The designed outer size less the window manager's frame, as far as it is known: the
    // size that the controls stand at as designed.
    QSize designedClient;
    // The read's error, after a failed read.
    QString readError;
    // Every port's ticks, whichever port the pin groups show.
    quorvane::TOutputPins ticks;
    // The frame in the box, once "Update" has written one, the settings it was made from, and
    // the device as its routines saw it (DeviceForFrame).
    std::optional<quorvane::TFrame> shownFrame;
    quorvane::TFrameOptions shownOptions;
    quorvane::TDevice shownDevice;
    // The notes line: the notes on the last frame or read, and where the frame was written.
    QStringList shownNotes;
    QString writtenNote;

    void CreateControls();
    void PlaceControls();
    // The least size at which every control is whole: the text box a few lines high.
    QSize LeastSize() const;
    int LeastFrameBoxHeight() const;
    // The notes line's height for its notes: the designed one, or up to MostNoteLines lines.
    int NotesHeight() const;
    // Where the window is larger or smaller than designed, the controls that follow its size.
    void FollowSize();
    void SetTabOrder();
    void ConnectHandlers();

    // The event handlers.
    void PrepareOnShow();
    void PromptForHeader(); // the header field's change and its click
    void PickType();
    void NarrowTypeList(int family);
    void ShowPorts(); // a port chosen in a pin group
    void UpdateFrame();
    void ChangeSyntax();
    void CopyToClipboard();
    void WriteToFile();
    void ShowHelp(); // "Help me!" and F1
    void CloseWindow();

    void FillTypeList(std::string_view prefix);
    // The header scan, then the window update.
    void ReadHeader(const QString& path);
    // After a read: the ticks that the device keeps, the ports offered, the controls, the notes.
    void ApplyRead();
    // Every control that shows a read shows the last one.
    void ShowLastRead();
    // Offers the device's ports in the pin groups, each group every port but the other's.
    // Afresh, after a read, each group shows its designed port where the device has it, else
    // the first port that the other group does not show; else the ports stay as chosen.
    void OfferPorts(bool afresh);
    // The pin boxes enabled for the ports that the groups show.
    void EnablePins();
    quorvane::TFrameOptions OptionsFromControls() const;
    // A setting that the window refuses, and the control that it is about.
    struct TFault {
        QWidget* Field = nullptr;
        QString Text;
    };
    // The init settings of the fields, into `options`; the first text that is no value of its
    // setting, by the tool's rule, is a fault.
    std::optional<TFault> ReadInitFields(quorvane::TFrameOptions& options) const;
    // What the tool would refuse in the register fields, worded for the window.
    std::optional<TFault> RegisterFault(const quorvane::TFrameOptions& options) const;
    // An init setting that `device` cannot carry out, worded for the window.
    std::optional<TFault> InitFault(const quorvane::TDevice& device,
                                    const quorvane::TFrameOptions& options) const;
    // Gives the fault's control the focus, its text selected, and says whether the box keeps a
    // frame.
    QString Refuse(const TFault& fault);
    // The device as the frame's routines see it: for a GNU frame of a header's device that
    // avr-libc knows, with avr-libc's names, which the frame includes.
    quorvane::TDevice DeviceForFrame(const quorvane::TFrameOptions& options) const;
    // The frame into the text box, its notes into the notes line; false, and the box as it
    // was, where the settings are refused.
    bool GenerateSource();
    // The name and filter that "Write To File" offers for the syntax.
    void ProposeFileFor(quorvane::TSyntax syntax);
    std::string GnuSourceName() const;
    QStringList FrameNotesFor(const quorvane::TFrame& frame,
                              const quorvane::TFrameOptions& options) const;
    void ShowNotes(const QStringList& notes);
    void RefreshNotes();
    // The GNU frame's build line in the box names the file at `path`.
    void NameFileInBuildLine(const QString& path);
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
