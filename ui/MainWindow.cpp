#include "ui/MainWindow.h"

#include "device/DeviceTypes.h"
#include "device/HeaderFolder.h"
#include "fileio/FileWriter.h"
#include "generate/Frame.h"
#include "header/HeaderDevice.h"
#include "header/HeaderScanner.h"
#include "source/Companion.h"
#include "source/DeviceSource.h"
#include "source/RegisterName.h"
#include "ui/ByteText.h"
#include "ui/Controls.h"
#include "ui/Design.h"
#include "ui/ErrorReport.h"
#include "ui/FileDialogs.h"
#include "ui/HelpWindow.h"
#include "ui/Layout.h"
#include "ui/PinGroup.h"
#include "ui/WindowStyle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

using quorvane::ui::Guarded;
using quorvane::ui::Named;
using quorvane::ui::TButton;
using quorvane::ui::TComboBox;
using quorvane::ui::TEdit;
using quorvane::ui::TFileDialog;
using quorvane::ui::TFileField;
using quorvane::ui::TLabel;
using quorvane::ui::TMemo;
using quorvane::ui::TPinGroup;
using quorvane::ui::TRadioButton;

namespace {

const QString ClickToSelect = QStringLiteral("(Click to select)");
// The header field of a device whose facts avr-libc gave.
const QString AvrLibcField = QStringLiteral("avr-libc: %1");
const QString NoType = QStringLiteral("(Select)");

// Where the header dialog starts. The Windows folder is Atmel's own; elsewhere that folder
// never exists, so the dialog starts where the system's AVR assembler keeps its headers.
#ifdef Q_OS_WIN
const QString HeaderFolder =
    QStringLiteral("C:\\Program Files\\Atmel\\AVR Tools\\AvrAssembler2\\Appnotes");
#else
const QString HeaderFolder = QString::fromUtf8(quorvane::DefaultHeaderFolder);
#endif

// Text crosses between the core and the controls with every byte kept (ui/ByteText.h), and
// paths as the file system's bytes.
std::string Bytes(const QString& text) {
    return quorvane::ui::BytesFromText(text);
}

QString Text(std::string_view bytes) {
    return quorvane::ui::TextFromBytes(bytes);
}

// The ports that the device has, in letter order ("BCD").
std::string PortsOf(const quorvane::TDevice& device) {
    std::string ports;
    for (const quorvane::TDevicePort& port : device.Ports)
        if (port.Direction)
            ports += port.Letter;
    return ports;
}

// Enables the group where the device has its port, and each pin box where it has the pin.
void EnableFor(const quorvane::TDevice& device, TPinGroup* group) {
    const char port = group->Port();
    group->setEnabled(quorvane::HasSettablePort(device, port));
    for (std::uint8_t pin = 0; pin < group->Boxes().size(); ++pin)
        group->Boxes()[pin]->setEnabled(quorvane::HasSettablePin(device, port, pin));
}

// The family buttons' designed numbers (RadioButton<n>), in the order of quorvane::AvrFamilies:
// RadioButton8 is ATxmega, RadioButton1 ATmega, and so on to RadioButton7, "Any type".
constexpr std::array FamilyButtonNumbers = {8, 1, 2, 4, 5, 6, 3, 7};
static_assert(FamilyButtonNumbers.size() == quorvane::AvrFamilies.size());
// "Any type", selected at start, is the last family.
constexpr int AnyTypeFamily = int(quorvane::AvrFamilies.size()) - 1;
static_assert(quorvane::AvrFamilies[AnyTypeFamily].Prefix.empty());

} // namespace

TMainWindow::TMainWindow(THelpWindow& help, QWidget* parent) : QWidget(parent), helpWindow(help) {
    CreateControls();
    PlaceControls();
    SetTabOrder();
    ConnectHandlers();
}

void TMainWindow::CreateControls() {
    setObjectName("Form1");
    setWindowTitle("Quorvane");
    quorvane::ui::UseWindowStyle();
    setFont(quorvane::ui::WindowFont());

    headerGroup = Named(new QGroupBox("Header-File", this), "GroupBox1");
    headerLabel = Named(new TLabel("Asm-Header-File:", headerGroup), "Label1");
    headerField = Named(new TFileField(headerGroup), "Edit1");
    headerField->setText(ClickToSelect);

    headerDialog = Named(new TFileDialog(TFileDialog::TKind::Open, this), "OpenDialog1");
    headerDialog->Title = "Select a include file";
    headerDialog->Filters = QStringList{"Include files (*def.inc)"};
    headerDialog->FileMustExist = true;

    typeGroup = Named(new QGroupBox("AVR-Type characteristics", this), "GroupBox2");
    // The frame goes first, so that the family buttons, its neighbours, lie over it.
    familyFrame = Named(new QGroupBox("Type Preselection", typeGroup), "RadioGroup1");
    familyButtons = new QButtonGroup(this);
    for (std::size_t family = 0; family < quorvane::AvrFamilies.size(); ++family) {
        const QByteArray name = "RadioButton" + QByteArray::number(FamilyButtonNumbers[family]);
        auto* button =
            Named(new TRadioButton(Text(quorvane::AvrFamilies[family].Caption), typeGroup),
                  name.constData());
        familyButtons->addButton(button, int(family));
    }
    familyButtons->button(AnyTypeFamily)->setChecked(true);

    typeLabel = Named(new TLabel("AVR-Type:", typeGroup), "Label2");
    typeBox = Named(new TComboBox(typeGroup), "ComboBox2");
    typeBox->SetText(NoType);
    foundLabel = Named(new TLabel("Ints?", typeGroup), "Label5");
    registerNameLabel = Named(new TLabel("Register name to use:", typeGroup), "Label3");
    const quorvane::TFrameOptions start;
    registerNameField = Named(new TEdit(typeGroup), "Edit3");
    registerNameField->setText(Text(start.RegisterName));
    registerLabel = Named(new TLabel("Register:", typeGroup), "Label4");
    registerBox = Named(new TComboBox(typeGroup), "ComboBox1");
    registerBox->SetItems({"R16", "R17", "R18", "R19", "R20", "R21", "R22", "R23"});
    registerBox->SetText(Text(start.Register));
    interruptsBox = Named(new QCheckBox("program uses interrupts", typeGroup), "CheckBox1");
    interruptsBox->setChecked(start.UsesInterrupts);

    leftPins = Named(new TPinGroup('A', 10, "ComboBox3", typeGroup), "GroupBox4");
    rightPins = Named(new TPinGroup('B', 2, "ComboBox4", typeGroup), "GroupBox3");

    frameBox = Named(new TMemo(this), "Memo1");
    frameBox->setFont(quorvane::ui::FixedFont());
    // What the core notes on the frame, and where it was written: read-only, in the window's
    // colours, never in the way of Tab, with a scroll bar only where the notes need more room.
    notesLine = Named(new QPlainTextEdit(this), "Memo2");
    notesLine->setReadOnly(true);
    notesLine->setFrameShape(QFrame::NoFrame);
    notesLine->setBackgroundRole(QPalette::Window);
    notesLine->viewport()->setAutoFillBackground(false);
    notesLine->document()->setDocumentMargin(1);
    notesLine->setFocusPolicy(Qt::ClickFocus);
    notesLine->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    updateButton = Named(new TButton("Update", this), "Button1");
    copyButton = Named(new TButton("Copy To Clipboard", this), "Button2");
    copyButton->setEnabled(false);
    writeButton = Named(new TButton("Write To File", this), "Button3");
    writeButton->setEnabled(false);
    gnuBox = Named(new QCheckBox("GNU (.S)", this), "CheckBox18");
    helpButton = Named(new TButton("Help me!", this), "Button5");
    closeButton = Named(new TButton("Close", this), "Button4");

    saveDialog = Named(new TFileDialog(TFileDialog::TKind::Save, this), "SaveDialog1");
    saveDialog->Title = "Write code to a file";
    // "*.*" means every file on Windows; "*" is how that reads elsewhere.
    saveDialog->Filters = QStringList{"Assembler Source Files (*.asm)",
#ifdef Q_OS_WIN
                                      "Any File (*.*)"};
#else
                                      "Any File (*)"};
#endif
    saveDialog->DefaultExt = "asm";
    saveDialog->FileName = "header.asm";
    // The folder that the program was started from, until the first save: never where the
    // header dialog was last, which is often a system folder.
    saveDialog->InitialDir = QDir::currentPath();
}

void TMainWindow::PlaceControls() {
    const quorvane::ui::TLayoutScale at(font());
    const quorvane::ui::TDesignedPlace& window = quorvane::ui::MainWindowPlace;
    at.PlaceWindow(this, window.Left, window.Top, window.Width, window.Height, true);
    for (const quorvane::ui::TDesignedPlace& row : quorvane::ui::MainWindowDesign) {
        auto* control = findChild<QWidget*>(QLatin1String(row.Name));
        if (!control)
            qFatal("the design places %s, which the window does not have", row.Name);
        at.Place(control, row.Left, row.Top, row.Width, row.Height);
    }
    for (TLabel* label : {headerLabel, typeLabel, registerNameLabel, registerLabel, foundLabel})
        label->FitToText();
    for (TPinGroup* group : {leftPins, rightPins})
        group->PlaceChooser();
}

void TMainWindow::FollowSize() {
    // The room beyond the least size, which is the designed one; none before it is known.
    const QSize least = minimumSize();
    if (least.isEmpty())
        return;
    const int wider = std::max(0, width() - least.width());
    const int taller = std::max(0, height() - least.height());
    const quorvane::ui::TLayoutScale at(font());
    for (const quorvane::ui::TDesignedPlace& row : quorvane::ui::MainWindowDesign) {
        using quorvane::ui::TGrowth;
        QRect place = at.Rect(row.Left, row.Top, row.Width, row.Height);
        switch (row.Growth) {
        case TGrowth::Stays:
            continue;
        case TGrowth::Grows:
            place.adjust(0, 0, wider, taller);
            break;
        case TGrowth::WidensAtBottom:
            place.adjust(0, taller, wider, taller);
            break;
        case TGrowth::MovesDown:
            place.translate(0, taller);
            break;
        case TGrowth::MovesToCorner:
            place.translate(wider, taller);
            break;
        }
        findChild<QWidget*>(QLatin1String(row.Name))->setGeometry(place);
    }
}

void TMainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FollowSize();
}

void TMainWindow::SetTabOrder() {
    // Within each parent in the designed order; a group's controls follow where the group
    // stands among its siblings. The family buttons go by their designed numbers.
    std::vector<QWidget*> order{headerField, registerNameField, registerBox, interruptsBox};
    for (TPinGroup* group : {rightPins, leftPins}) {
        order.push_back(group->Chooser());
        order.insert(order.end(), group->Boxes().begin(), group->Boxes().end());
    }
    order.push_back(typeBox);
    for (int number = 1; number <= int(FamilyButtonNumbers.size()); ++number) {
        const auto family =
            std::find(FamilyButtonNumbers.begin(), FamilyButtonNumbers.end(), number);
        order.push_back(familyButtons->button(int(family - FamilyButtonNumbers.begin())));
    }
    order.insert(order.end(), {frameBox, updateButton, copyButton, writeButton, gnuBox, closeButton,
                               helpButton});
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TMainWindow::ConnectHandlers() {
    // Every handler behind its own guard: an error ends that event's handling, is shown, and
    // whatever raised the event goes on.
    const auto on = [this](auto* sender, auto signal, void (TMainWindow::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { Guarded(this, [&] { (this->*handler)(); }); });
    };
    on(headerField, &QLineEdit::textChanged, &TMainWindow::Edit1Change);
    on(headerField, &TEdit::Click, &TMainWindow::Edit1Change);
    // A port chosen in one group is no longer offered in the other.
    for (TPinGroup* group : {leftPins, rightPins})
        connect(group, &TPinGroup::PortChosen, this, [this] {
            Guarded(this, [this] {
                OfferPorts(false);
                EnablePins();
            });
        });
    on(typeBox, &TComboBox::Select, &TMainWindow::ComboBox2Select);
    // The button that becomes selected only: a click on the selected one changes nothing.
    connect(familyButtons, &QButtonGroup::idToggled, this, [this](int family, bool checked) {
        if (checked)
            Guarded(this, [&] { RadioButtonClick(family); });
    });
    on(updateButton, &QPushButton::clicked, &TMainWindow::Button1Click);
    on(copyButton, &QPushButton::clicked, &TMainWindow::Button2Click);
    on(writeButton, &QPushButton::clicked, &TMainWindow::Button3Click);
    on(closeButton, &QPushButton::clicked, &TMainWindow::Button4Click);
    on(helpButton, &QPushButton::clicked, &TMainWindow::Button5Click);
}

void TMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown by the program, not restored by the window system.
    if (!event->spontaneous())
        Guarded(this, [this] { FormShow(); });
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The program ends with its main window, whatever other window is still open.
    QCoreApplication::quit();
}

void TMainWindow::FormShow() {
    FillTypeList("");
    headerDialog->InitialDir = QFileInfo(HeaderFolder).isDir() ? HeaderFolder : QString();
}

void TMainWindow::FillTypeList(std::string_view prefix) {
    QStringList names;
    for (const std::string& name : quorvane::SelectAvrTypes(prefix))
        names.append(Text(name));
    typeBox->SetItems(names);
}

void TMainWindow::SetHeaderField(const QString& text) {
    const QSignalBlocker noPrompt(headerField);
    headerField->setText(text);
}

void TMainWindow::Edit1Change() {
    const QString text = headerField->text();
    headerDialog->FileName = text == ClickToSelect ? QStringLiteral("*def.inc") : text;
    if (!headerDialog->Execute()) {
        // Nothing read: the controls show the last read again, whose frame "Update" writes.
        ShowLastRead();
        return;
    }
    ReadHeader(headerDialog->FileName);
}

void TMainWindow::ReadChosenHeader(const QString& path) {
    Guarded(this, [&] { ReadHeader(path); });
}

void TMainWindow::ReadHeader(const QString& path) {
    lastReadPath = path;
    try {
        lastRead = quorvane::ReadHeaderDevice(QFile::encodeName(path).toStdString(),
                                              quorvane::TFileKinds::RegularOnly);
        deviceRead = true;
    } catch (...) {
        // The frame of a failed read is that of no device, but for the include of the file
        // that the user picked: the controls say so, the field keeping the path for another
        // try.
        lastRead = {};
        lastRead.Device =
            quorvane::DeviceOf(quorvane::FailedReadOf(QFile::encodeName(path).toStdString()));
        deviceRead = false;
        OfferPorts(true);
        ShowLastRead();
        throw;
    }
    OfferPorts(true);
    ShowLastRead();
}

void TMainWindow::ShowLastRead() {
    // Facts that no file gave say where they came from.
    const bool fromAvrLibc = deviceRead && lastRead.AvrLibc;
    SetHeaderField(fromAvrLibc              ? AvrLibcField.arg(Text(lastRead.Device.DisplayName))
                   : lastReadPath.isEmpty() ? ClickToSelect
                                            : lastReadPath);
    typeBox->SetText(deviceRead ? Text(lastRead.Device.Name) : NoType);
    // "Ints?" until the first read.
    if (!lastReadPath.isEmpty() || fromAvrLibc)
        foundLabel->SetCaption(deviceRead && lastRead.Device.Type ? "Found." : "n.f.!");
    EnablePins();
}

void TMainWindow::OfferPorts(bool afresh) {
    // Before any read the groups are those of the design, A and B.
    const std::string ports = deviceRead ? PortsOf(lastRead.Device) : std::string("AB");
    const auto has = [&](char port) { return ports.find(port) != std::string::npos; };
    char left = leftPins->Port(), right = rightPins->Port();
    if (afresh) {
        // Each its designed port where the device has it, else the first that the other does
        // not show; the designed one, disabled, where the device has no other.
        left = has('A') ? 'A' : '\0';
        right = has('B') ? 'B' : '\0';
        for (const char letter : ports) {
            if (!left && letter != right)
                left = letter;
            else if (!right && letter != left)
                right = letter;
        }
        left = left ? left : 'A';
        right = right ? right : 'B';
    }
    // Each chooser offers every port but the one that the other group shows.
    std::string leftOffer, rightOffer;
    for (const char letter : ports) {
        if (letter != right)
            leftOffer += letter;
        if (letter != left)
            rightOffer += letter;
    }
    leftPins->Offer(leftOffer, left);
    rightPins->Offer(rightOffer, right);
}

void TMainWindow::EnablePins() {
    for (TPinGroup* group : {leftPins, rightPins}) {
        if (deviceRead) {
            EnableFor(lastRead.Device, group);
            continue;
        }
        // All enabled where no device was read, as at the start.
        group->setEnabled(true);
        for (QCheckBox* box : group->Boxes())
            box->setEnabled(true);
    }
}

void TMainWindow::ComboBox2Select() {
    const std::optional<quorvane::TTypeRow> picked =
        quorvane::FindAvrType(Bytes(typeBox->SelectedItem()));
    if (!picked)
        return;
    // Where the header folder lacks the type's header, avr-libc's facts serve without a prompt.
    const std::string folder = Bytes(headerDialog->InitialDir);
    if (quorvane::FindDeviceHeader(picked->Name, {folder}).empty() &&
        ReadFromAvrLibc(picked->Name, folder))
        return;
    // A new text is the field's change: the header prompt runs before this returns, and its
    // errors are shown there.
    headerField->setText(Text(quorvane::HeaderFileNameOf(*picked)));
}

bool TMainWindow::ReadFromAvrLibc(const std::string& name, const std::string& folder) {
    try {
        quorvane::TSourcedDevice read = quorvane::FindDevice(name, {folder});
        lastRead = std::move(read);
    } catch (const std::exception&) {
        // No avr-gcc, or no such device in avr-libc: the header prompt looks for a file.
        return false;
    }
    lastReadPath.clear();
    deviceRead = true;
    OfferPorts(true);
    ShowLastRead();
    return true;
}

void TMainWindow::RadioButtonClick(int family) {
    FillTypeList(quorvane::AvrFamilies[std::size_t(family)].Prefix);
}

void TMainWindow::Button1Click() {
    GenerateSource();
    copyButton->setEnabled(true);
    writeButton->setEnabled(true);
}

void TMainWindow::GenerateSource() {
    quorvane::TFrameOptions options;
    options.RegisterName = Bytes(registerNameField->text());
    options.Register = Bytes(registerBox->currentText());
    options.UsesInterrupts = interruptsBox->isChecked();
    for (TPinGroup* group : {leftPins, rightPins})
        options.OutputPins.Of(group->Port()) = group->Checks();
    options.Syntax = gnuBox->isChecked() ? quorvane::TSyntax::Gnu : quorvane::TSyntax::Avrasm;
    // The box keeps the last good frame where the name would break the GNU one.
    if (options.Syntax == quorvane::TSyntax::Gnu) {
        if (const auto clash = quorvane::GnuRegisterNameClash(options.RegisterName, lastRead))
            throw std::runtime_error(
                "The register name cannot be the GNU frame's #define: " + *clash + ".");
    }
    const quorvane::TFrame frame = quorvane::MakeFrame(lastRead.Device, options);
    QStringList lines;
    for (const std::string& line : frame.Lines)
        lines.append(Text(line));
    frameBox->SetLines(lines, Text(std::string(frame.LineEnd)));
    // Where the syntax changes, "Write To File" proposes the name of the frame's kind, in the
    // folder of the last one: header.asm, or the main.S that the GNU frame's command builds.
    const bool shownGnu = shownFrame && shownFrame->Gnu;
    if (frame.Gnu.has_value() != shownGnu) {
        const QString folder = QFileInfo(saveDialog->FileName).path();
        saveDialog->DefaultExt = frame.Gnu ? "S" : "asm";
        const QString name = frame.Gnu ? Text(std::string(quorvane::DefaultGnuSourceName))
                                       : QStringLiteral("header.asm");
        saveDialog->FileName = folder == "." ? name : QDir(folder).filePath(name);
    }
    shownFrame = frame;
    QStringList notes;
    if (lastRead.AvrLibc)
        notes.append(Text(lastRead.Device.DisplayName) +
                     QString(": the facts come from avr-libc, as %1 holds no %2")
                         .arg(Text(quorvane::FolderList(lastRead.SoughtFolders)),
                              Text(lastRead.SoughtHeader)));
    if (const auto companion = quorvane::CompanionNameOf(frame, lastRead))
        notes.append(QString("Write To File writes %1, which the frame includes, beside it")
                         .arg(Text(*companion)));
    for (const std::string& note : frame.Notes)
        notes.append(Text(note));
    notesLine->setPlainText(notes.join(u'\n'));
}

void TMainWindow::Button2Click() {
    frameBox->CopyAllToClipboard();
}

void TMainWindow::Button3Click() {
    if (!saveDialog->Execute())
        return;
    const std::string text = Bytes(frameBox->Text());
    notesLine->clear(); // a failed write leaves no word of an earlier one
    const QString& framePath = saveDialog->FileName;
    // The frame and the file that it includes go in together, the frame last, or neither does.
    std::vector<quorvane::TOutputFile> files;
    const std::optional<quorvane::TCompanionFile> companion = CompanionToWrite();
    const QString beside =
        companion ? QFileInfo(framePath).dir().filePath(Text(companion->Name)) : QString();
    const std::string besideName = QFile::encodeName(beside).toStdString();
    if (companion)
        files.push_back({besideName, companion->Text});
    files.push_back({QFile::encodeName(framePath).toStdString(), text});
    quorvane::WriteFiles(files, HeaderToKeep());
    QString written = QString("Written to %1 (%2 bytes).").arg(framePath).arg(text.size());
    if (companion)
        written += QString(" Beside it: %1.").arg(beside);
    notesLine->setPlainText(written);
}

std::vector<std::string> TMainWindow::HeaderToKeep() const {
    if (lastReadPath.isEmpty())
        return {};
    return {QFile::encodeName(lastReadPath).toStdString()};
}

std::optional<quorvane::TCompanionFile> TMainWindow::CompanionToWrite() const {
    if (!shownFrame || !deviceRead)
        return std::nullopt;
    return quorvane::CompanionOf(*shownFrame, lastRead);
}

void TMainWindow::Button4Click() {
    close();
}

void TMainWindow::Button5Click() {
    helpWindow.show();
    helpWindow.raise();
    helpWindow.activateWindow();
}
