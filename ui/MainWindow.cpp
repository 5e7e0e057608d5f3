#include "ui/MainWindow.h"

#include "device/DeviceTypes.h"
#include "device/HeaderFolder.h"
#include "fileio/FileWriter.h"
#include "generate/Frame.h"
#include "generate/FrameNotes.h"
#include "generate/InitPlan.h"
#include "generate/InitValues.h"
#include "header/HeaderDevice.h"
#include "header/HeaderScanner.h"
#include "source/Companion.h"
#include "source/DeviceSource.h"
#include "source/IncludedNames.h"
#include "source/RegisterName.h"
#include "ui/ByteText.h"
#include "ui/Controls.h"
#include "ui/Design.h"
#include "ui/ErrorReport.h"
#include "ui/FileDialogs.h"
#include "ui/HelpWindow.h"
#include "ui/Layout.h"
#include "ui/PinGroup.h"
#include "ui/WindowFrame.h"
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
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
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
// "*.*" means every file on Windows; "*" is how that reads elsewhere.
#ifdef Q_OS_WIN
const QString AnyFileFilter = QStringLiteral("Any File (*.*)");
#else
const QString AnyFileFilter = QStringLiteral("Any File (*)");
#endif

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

// The pins of `ticks` that the device has no settable pin for, in letter order ("B6", "B7"),
// cleared from `ticks`.
QStringList ClearPinsTheDeviceLacks(const quorvane::TDevice& device, quorvane::TOutputPins& ticks) {
    QStringList cleared;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        for (std::uint8_t pin = 0; pin < 8; ++pin) {
            bool& tick = ticks.Of(letter)[pin];
            if (tick && !quorvane::HasSettablePin(device, letter, pin)) {
                tick = false;
                cleared.append(QString("%1%2").arg(QChar(letter)).arg(pin));
            }
        }
    }
    return cleared;
}

// "A2", "A2 and B6", "A2, B6 and B7".
QString InWords(const QStringList& items) {
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + " and " + items.last();
}

// The notes line grows to this many lines, and scrolls beyond.
constexpr int MostNoteLines = 5;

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

    // The init routines, the type group's last row: each field's text is taken as the tool
    // takes its option's value.
    const auto field = [this](TLabel*& label, const char* caption, const char* labelName,
                              const char* name, const QString& tip) {
        label = Named(new TLabel(caption, typeGroup), labelName);
        auto* edit = Named(new TEdit(typeGroup), name);
        label->setBuddy(edit);
        edit->setToolTip(tip);
        return edit;
    };
    clockField = field(clockLabel, "Cl&ock (Hz):", "Label6", "Edit4",
                       QString("The CPU clock in Hz, %1 to %2: the constant %3, which the other "
                               "routines compute from. AVR8X parts set it at reset; a classic "
                               "part keeps the clock that its fuses set.")
                           .arg(quorvane::MinClockHz)
                           .arg(quorvane::MaxClockHz)
                           .arg(quorvane::ClockConstant));
    divideField = field(divideLabel, "Di&vide by:", "Label7", "Edit5",
                        "Divide a classic part's clock by 1, 2, 4, ... 256 at reset (CLKPR). "
                        "Clock (Hz) is the clock after the division.");
    usartField = field(usartLabel, "U&SART (baud):", "Label8", "Edit6",
                       QString("A USART at this baud rate, %1 to %2, 8N1, receiver and "
                               "transmitter on: the first one the device has, or USART N with "
                               "N:BAUD, as in 1:9600. Needs the clock.")
                           .arg(quorvane::MinBaud)
                           .arg(quorvane::MaxBaud));
    tickField = field(tickLabel, "&Tick (Hz):", "Label9", "Edit7",
                      QString("A timer interrupt this many times a second, 1 to %1, whose "
                              "vector jumps to the handler Tick. Needs the clock and "
                              "interrupts.")
                          .arg(quorvane::MaxTickHz));
    watchdogBox = Named(new QCheckBox("Watch&dog off", typeGroup), "CheckBox19");
    watchdogBox->setToolTip("Turn the watchdog off at reset, in the device's own timed "
                            "sequence. A fuse that forces the watchdog on keeps it running.");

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
    notesLine->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    updateButton = Named(new TButton("&Update", this), "Button1");
    copyButton = Named(new TButton("&Copy To Clipboard", this), "Button2");
    copyButton->setEnabled(false);
    writeButton = Named(new TButton("&Write To File", this), "Button3");
    writeButton->setEnabled(false);
    gnuBox = Named(new QCheckBox("&GNU (.S)", this), "CheckBox18");
    helpButton = Named(new TButton("&Help me!", this), "Button5");
    closeButton = Named(new TButton("C&lose", this), "Button4");

    saveDialog = Named(new TFileDialog(TFileDialog::TKind::Save, this), "SaveDialog1");
    saveDialog->Title = "Write code to a file";
    // "*.*" means every file on Windows; "*" is how that reads elsewhere.
    saveDialog->Filters = QStringList{"Assembler Source Files (*.asm)", AnyFileFilter};
    saveDialog->DefaultExt = "asm";
    saveDialog->FileName = "header.asm";
    // The folder that the program was started from, until the first save: never where the
    // header dialog was last, which is often a system folder.
    saveDialog->InitialDir = QDir::currentPath();
}

void TMainWindow::PlaceControls() {
    const quorvane::ui::TLayoutScale at(font());
    const quorvane::ui::TDesignedPlace& window = quorvane::ui::MainWindowPlace;
    for (const quorvane::ui::TDesignedPlace& row : quorvane::ui::MainWindowDesign) {
        auto* control = findChild<QWidget*>(QLatin1String(row.Name));
        if (!control)
            qFatal("the design places %s, which the window does not have", row.Name);
        at.Place(control, row.Left, row.Top, row.Width, row.Height);
    }
    for (TLabel* label : {headerLabel, typeLabel, registerNameLabel, registerLabel, foundLabel,
                          clockLabel, divideLabel, usartLabel, tickLabel})
        label->FitToText();
    for (TPinGroup* group : {leftPins, rightPins})
        group->PlaceChooser();
    // The designed size and place, within the screen's room; never less than the least size.
    // A frame that the window manager counts in device pixels may round to a logical pixel
    // more than the outer size asked for: the window keeps that pixel clear of the screen's edge.
    const QRect room = screen()->availableGeometry().adjusted(0, 0, -1, -1);
    const QSize designed(at(window.Width), at(window.Height));
    const QSize outer = designed.boundedTo(room.size());
    const QPoint place(std::clamp(window.Left, room.left(),
                                  std::max(room.left(), room.right() + 1 - outer.width())),
                       std::clamp(window.Top, room.top(),
                                  std::max(room.top(), room.bottom() + 1 - outer.height())));
    // The frame, once known, is the difference between the outer size and the client's; the
    // designed client size has the same frame.
    quorvane::ui::PlaceWithOuterSize(this, place, outer, false,
                                     [this, designed, outer](QSize client) {
                                         designedClient = designed - (outer - client);
                                         setMinimumSize(LeastSize());
                                     });
}

QSize TMainWindow::LeastSize() const {
    // The text box may give up its height down to a few lines; every other control stays whole
    // at its designed size, and so the width stays the designed one.
    const quorvane::ui::TLayoutScale at(font());
    const quorvane::ui::TDesignedPlace& box = quorvane::ui::DesignedPlaceOf("Memo1");
    const int boxDesigned = at.Rect(box.Left, box.Top, box.Width, box.Height).height();
    return {designedClient.width(),
            designedClient.height() - (boxDesigned - LeastFrameBoxHeight())};
}

int TMainWindow::LeastFrameBoxHeight() const {
    const QFontMetrics lines(frameBox->font());
    return 3 * lines.lineSpacing() + frameBox->horizontalScrollBar()->sizeHint().height() +
           2 * frameBox->frameWidth() + 2 * int(frameBox->document()->documentMargin());
}

int TMainWindow::NotesHeight() const {
    // As many lines as the notes take at the line's width, as the line lays them out: at least
    // the designed height, at most MostNoteLines lines, and a scroll bar beyond.
    const quorvane::ui::TLayoutScale at(font());
    const int designed = at(quorvane::ui::DesignedPlaceOf("Memo2").Height);
    const int margins =
        2 * int(std::ceil(notesLine->document()->documentMargin())) + 2 * notesLine->frameWidth();
    const int width = notesLine->width() - margins;
    int lines = 0;
    for (const QString& paragraph : notesLine->toPlainText().split(u'\n')) {
        QTextLayout layout(paragraph, notesLine->font());
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrap);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1, width));
            ++lines;
        }
        layout.endLayout();
    }
    // Lines that all fit need two pixels beyond their lines and margins, or the line scrolls
    // (measured); where they do not, those two pixels would show a sliver of the next line.
    const int lineHeight = int(quorvane::ui::TextHeight(notesLine->font()));
    const int slack = lines <= MostNoteLines ? 2 : 0;
    return std::max(designed, std::min(lines, MostNoteLines) * lineHeight + margins + slack);
}

void TMainWindow::FollowSize() {
    // The room beyond the designed size, or short of it: the text box takes it, and gives the
    // notes line what more it needs, down to its least height.
    const QSize designed = designedClient;
    if (designed.isEmpty())
        return; // not placed yet: the controls stand as designed
    const int wider = std::max(0, width() - designed.width());
    const quorvane::ui::TLayoutScale at(font());
    const int notesDesigned = at(quorvane::ui::DesignedPlaceOf("Memo2").Height);
    const quorvane::ui::TDesignedPlace& box = quorvane::ui::DesignedPlaceOf("Memo1");
    const int frameBoxDesigned = at.Rect(box.Left, box.Top, box.Width, box.Height).height();
    const int taller = height() - designed.height();
    const int frameBoxRoom = frameBoxDesigned + taller;
    const int notesMore = std::clamp(NotesHeight() - notesDesigned, 0,
                                     std::max(0, frameBoxRoom - LeastFrameBoxHeight()));
    for (const quorvane::ui::TDesignedPlace& row : quorvane::ui::MainWindowDesign) {
        using quorvane::ui::TGrowth;
        QRect place = at.Rect(row.Left, row.Top, row.Width, row.Height);
        switch (row.Growth) {
        case TGrowth::Stays:
            continue;
        case TGrowth::Grows:
            place.adjust(0, 0, wider, taller - notesMore);
            break;
        case TGrowth::WidensAtBottom:
            place.adjust(0, taller - notesMore, wider, taller);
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
    // As the controls stand: left to right, then top to bottom. The family buttons are one tab
    // stop, at the selected one.
    std::vector<QWidget*> order{headerField};
    for (QAbstractButton* button : familyButtons->buttons())
        order.push_back(button);
    order.insert(order.end(), {typeBox, registerNameField, registerBox, interruptsBox});
    for (TPinGroup* group : {leftPins, rightPins}) {
        order.push_back(group->Chooser());
        order.insert(order.end(), group->Boxes().begin(), group->Boxes().end());
    }
    order.insert(order.end(), {clockField, divideField, usartField, tickField, watchdogBox});
    order.insert(order.end(), {frameBox, updateButton, copyButton, writeButton, gnuBox, helpButton,
                               closeButton});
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
    on(headerField, &QLineEdit::textChanged, &TMainWindow::PromptForHeader);
    on(headerField, &TEdit::Click, &TMainWindow::PromptForHeader);
    for (TPinGroup* group : {leftPins, rightPins}) {
        connect(group, &TPinGroup::PortChosen, this,
                [this] { Guarded(this, [this] { ShowPorts(); }); });
        connect(group, &TPinGroup::PinTicked, this, [this, group](int pin, bool checked) {
            ticks.Of(group->Port())[std::size_t(pin)] = checked;
        });
    }
    on(typeBox, &TComboBox::Select, &TMainWindow::PickType);
    // The button that becomes selected only: a click on the selected one changes nothing.
    connect(familyButtons, &QButtonGroup::idToggled, this, [this](int family, bool checked) {
        if (checked)
            Guarded(this, [&] { NarrowTypeList(family); });
    });
    on(updateButton, &QPushButton::clicked, &TMainWindow::UpdateFrame);
    on(copyButton, &QPushButton::clicked, &TMainWindow::CopyToClipboard);
    on(writeButton, &QPushButton::clicked, &TMainWindow::WriteToFile);
    on(gnuBox, &QCheckBox::toggled, &TMainWindow::ChangeSyntax);
    on(closeButton, &QPushButton::clicked, &TMainWindow::CloseWindow);
    on(helpButton, &QPushButton::clicked, &TMainWindow::ShowHelp);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    on(help, &QShortcut::activated, &TMainWindow::ShowHelp);
}

void TMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown by the program, not restored by the window system.
    if (!event->spontaneous())
        Guarded(this, [this] { PrepareOnShow(); });
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The program ends with its main window, whatever other window is still open.
    QCoreApplication::quit();
}

void TMainWindow::PrepareOnShow() {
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

void TMainWindow::PromptForHeader() {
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
    } catch (const std::exception& error) {
        // The frame of a failed read is that of no device, but for the include of the file
        // that the user picked: the controls say so, the field keeping the path for another
        // try, and the notes hold the read's error alone.
        lastRead = {};
        lastRead.Device =
            quorvane::DeviceOf(quorvane::FailedReadOf(QFile::encodeName(path).toStdString()));
        deviceRead = false;
        readError = Text(error.what());
        ApplyRead();
        throw;
    }
    deviceRead = true;
    readError.clear();
    ApplyRead();
}

void TMainWindow::ApplyRead() {
    // Only the ports and pins that the device has keep their ticks; before any read, and after
    // a failed one, those of the design's ports A and B.
    QStringList cleared;
    if (deviceRead) {
        cleared = ClearPinsTheDeviceLacks(lastRead.Device, ticks);
    } else {
        quorvane::TOutputPins designed;
        for (const char letter : {'A', 'B'})
            designed.Of(letter) = ticks.Of(letter);
        ticks = designed;
    }
    OfferPorts(true);
    ShowLastRead();
    QStringList notes;
    if (!readError.isEmpty())
        notes.append(readError);
    else if (!cleared.isEmpty())
        notes.append(QString("The ticks of %1 are cleared: %2 has no such %3.")
                         .arg(InWords(cleared), Text(quorvane::DeviceCalled(lastRead.Device)),
                              cleared.size() == 1 ? "pin" : "pins"));
    ShowNotes(notes);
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
    for (TPinGroup* group : {leftPins, rightPins})
        group->ShowChecks(ticks.Of(group->Port()));
}

void TMainWindow::ShowPorts() {
    // The port chosen in one group is no longer offered in the other; each shows its port's ticks.
    OfferPorts(false);
    EnablePins();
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

void TMainWindow::PickType() {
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
    readError.clear();
    ApplyRead();
    return true;
}

void TMainWindow::NarrowTypeList(int family) {
    FillTypeList(quorvane::AvrFamilies[std::size_t(family)].Prefix);
}

void TMainWindow::UpdateFrame() {
    if (!GenerateSource())
        return;
    copyButton->setEnabled(true);
    writeButton->setEnabled(true);
}

void TMainWindow::ChangeSyntax() {
    // The box shows the frame of the syntax ticked, once it holds one.
    if (shownFrame)
        GenerateSource();
}

std::optional<TMainWindow::TFault>
TMainWindow::RegisterFault(const quorvane::TFrameOptions& options) const {
    // The rule of the command-line tool's options: what it refuses, the window writes no frame
    // for.
    if (!quorvane::IsRegisterName(options.RegisterName))
        return TFault{registerNameField,
                      QString("\"%1\" cannot name the register: a name is a letter or _, then "
                              "letters, digits and _, and no register's own name (R0 to R31, X, "
                              "Y, Z, XL to ZH)")
                          .arg(Text(options.RegisterName))};
    if (!quorvane::IsRegister(options.Register))
        return TFault{registerBox,
                      QString("\"%1\" is not a register: choose R0 to R31, such as R16")
                          .arg(Text(options.Register))};
    return std::nullopt;
}

std::optional<TMainWindow::TFault>
TMainWindow::ReadInitFields(quorvane::TFrameOptions& options) const {
    // Each field by the rule of its option in the tool; spaces around the number are no part
    // of it. An empty field asks for nothing.
    quorvane::TInitSettings& init = options.Init;
    const auto take = [](QLineEdit* field, auto parse, auto& into) -> std::optional<TFault> {
        const QString text = field->text().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        try {
            into = parse(Bytes(text));
        } catch (const quorvane::TValueError& error) {
            QString why = Text(error.what());
            why[0] = why[0].toUpper();
            return TFault{field, why};
        }
        return std::nullopt;
    };
    if (auto fault = take(clockField, quorvane::ClockOf, init.ClockHz))
        return fault;
    if (auto fault = take(divideField, quorvane::ClockDivideOf, init.ClockDivide))
        return fault;
    if (auto fault = take(usartField, quorvane::UsartOf, init.Usart))
        return fault;
    if (auto fault = take(tickField, quorvane::TickOf, init.TickHz))
        return fault;
    init.WatchdogOff = watchdogBox->isChecked();
    return std::nullopt;
}

std::optional<TMainWindow::TFault>
TMainWindow::InitFault(const quorvane::TDevice& device,
                       const quorvane::TFrameOptions& options) const {
    const std::optional<quorvane::TInitRefusal> refusal =
        quorvane::RefuseInit(device, options.Init, options.UsesInterrupts);
    if (!refusal)
        return std::nullopt;
    // The setting in the window's words, and the control that it is about.
    const quorvane::TInitSettings& init = options.Init;
    QString setting;
    QWidget* field = nullptr;
    switch (refusal->Item) {
    case quorvane::TInitItem::Clock:
        setting = QString("A clock of %1 Hz").arg(*init.ClockHz);
        field = clockField;
        break;
    case quorvane::TInitItem::ClockDivide:
        setting = QString("Dividing the clock by %1").arg(*init.ClockDivide);
        field = divideField;
        break;
    case quorvane::TInitItem::Watchdog:
        setting = QStringLiteral("Turning the watchdog off");
        field = watchdogBox;
        break;
    case quorvane::TInitItem::Usart:
        setting = init.Usart->Unit
                      ? QString("USART %1 at %2 baud").arg(*init.Usart->Unit).arg(init.Usart->Baud)
                      : QString("A USART at %1 baud").arg(init.Usart->Baud);
        field = usartField;
        break;
    case quorvane::TInitItem::Tick:
        setting = QString("A tick of %1 Hz").arg(*init.TickHz);
        field = tickField;
        break;
    }
    using TCause = quorvane::TInitRefusal::TCause;
    switch (refusal->Cause) {
    case TCause::NeedsClock:
        return TFault{clockField,
                      setting + ": the rate comes from the clock, which Clock (Hz) gives"};
    case TCause::NeedsInterrupts:
        return TFault{interruptsBox, setting + ": the tick is an interrupt, and the program uses "
                                               "none (tick \"program uses interrupts\")"};
    case TCause::DeviceLacks:
        break;
    }
    return TFault{field, setting + ": the " + Text(quorvane::DeviceCalled(device)) + " " +
                             Text(refusal->Lack)};
}

QString TMainWindow::Refuse(const TFault& fault) {
    // The control in question takes the focus, its text selected.
    fault.Field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(fault.Field))
        edit->selectAll();
    else if (fault.Field == registerBox)
        registerBox->lineEdit()->selectAll();
    return fault.Text + (shownFrame ? ". The box keeps the last frame." : ". No frame is written.");
}

quorvane::TDevice TMainWindow::DeviceForFrame(const quorvane::TFrameOptions& options) const {
    if (!deviceRead)
        return lastRead.Device;
    return quorvane::DeviceOfIncludedHeader(lastRead, options);
}

quorvane::TFrameOptions TMainWindow::OptionsFromControls() const {
    quorvane::TFrameOptions options;
    options.RegisterName = Bytes(registerNameField->text());
    options.Register = Bytes(registerBox->currentText());
    options.UsesInterrupts = interruptsBox->isChecked();
    options.OutputPins = ticks;
    options.Syntax = gnuBox->isChecked() ? quorvane::TSyntax::Gnu : quorvane::TSyntax::Avrasm;
    return options;
}

bool TMainWindow::GenerateSource() {
    quorvane::TFrameOptions options = OptionsFromControls();
    std::optional<TFault> fault = RegisterFault(options);
    if (!fault)
        fault = ReadInitFields(options);
    if (fault) {
        ShowNotes({Refuse(*fault)});
        return false;
    }
    // The box keeps the last good frame where the name would break the GNU one.
    if (options.Syntax == quorvane::TSyntax::Gnu) {
        if (const auto clash = quorvane::GnuRegisterNameClash(options.RegisterName, lastRead))
            throw std::runtime_error(
                "The register name cannot be the GNU frame's #define: " + *clash + ".");
    }
    const quorvane::TDevice device = DeviceForFrame(options);
    if (const std::optional<TFault> refused = InitFault(device, options)) {
        ShowNotes({Refuse(*refused)});
        return false;
    }
    ProposeFileFor(options.Syntax);
    const quorvane::TFrame frame = quorvane::MakeFrame(device, options, GnuSourceName());
    QStringList lines;
    for (const std::string& line : frame.Lines)
        lines.append(Text(line));
    frameBox->SetLines(lines, Text(std::string(frame.LineEnd)));
    shownFrame = frame;
    shownOptions = options;
    shownDevice = device;
    ShowNotes(FrameNotesFor(frame, options));
    return true;
}

void TMainWindow::ProposeFileFor(quorvane::TSyntax syntax) {
    // Where the syntax changes, "Write To File" proposes the name of the frame's kind, in the
    // folder of the last one: header.asm, or the main.S that the GNU frame's command builds;
    // and its filter offers the files of that kind first.
    const bool gnu = syntax == quorvane::TSyntax::Gnu;
    if (saveDialog->DefaultExt == (gnu ? "S" : "asm"))
        return;
    const QString folder = QFileInfo(saveDialog->FileName).path();
    saveDialog->DefaultExt = gnu ? "S" : "asm";
    const QString name =
        gnu ? Text(std::string(quorvane::DefaultGnuSourceName)) : QStringLiteral("header.asm");
    saveDialog->FileName = folder == "." ? name : QDir(folder).filePath(name);
    saveDialog->Filters = QStringList{gnu ? QStringLiteral("GNU Assembler Source Files (*.S)")
                                          : QStringLiteral("Assembler Source Files (*.asm)"),
                                      AnyFileFilter};
}

std::string TMainWindow::GnuSourceName() const {
    // The file that the GNU frame's build line names: the one that "Write To File" proposes.
    return Bytes(QFileInfo(saveDialog->FileName).fileName());
}

QStringList TMainWindow::FrameNotesFor(const quorvane::TFrame& frame,
                                       const quorvane::TFrameOptions& options) const {
    // After a failed read, its error alone: nothing of a device was read to note on.
    if (!readError.isEmpty())
        return {readError};
    QStringList notes;
    if (lastRead.AvrLibc)
        notes.append(Text(lastRead.Device.DisplayName) +
                     QString(": the facts come from avr-libc, as %1 holds no %2")
                         .arg(Text(quorvane::FolderList(lastRead.SoughtFolders)),
                              Text(lastRead.SoughtHeader)));
    if (const auto companion = quorvane::CompanionNameOf(frame, lastRead))
        notes.append(QString("Write To File writes %1, which the frame includes, beside it")
                         .arg(Text(*companion)));
    // Before any read there is no device to note on, only the settings.
    const bool read = deviceRead || !lastReadPath.isEmpty();
    for (const std::string& note :
         read ? quorvane::FrameNotes(lastRead.Device, options) : quorvane::RegisterNotes(options))
        notes.append(Text(note));
    return notes;
}

void TMainWindow::ShowNotes(const QStringList& notes) {
    shownNotes = notes;
    writtenNote.clear();
    RefreshNotes();
}

void TMainWindow::RefreshNotes() {
    QStringList lines = shownNotes;
    if (!writtenNote.isEmpty())
        lines.append(writtenNote);
    notesLine->setPlainText(lines.join(u'\n'));
    FollowSize();
}

void TMainWindow::CopyToClipboard() {
    frameBox->CopyAllToClipboard();
}

void TMainWindow::WriteToFile() {
    // Settings refused at the syntax box's change leave the frame of the other syntax in the
    // box: never written under the name of this one.
    if (shownFrame && shownFrame->Gnu.has_value() != gnuBox->isChecked())
        throw std::runtime_error(std::string("The box holds the frame for ") +
                                 (shownFrame->Gnu ? "the GNU toolchain" : "Atmel's assembler") +
                                 ", not for the syntax ticked: press Update first.");
    if (!saveDialog->Execute())
        return;
    const QString path = saveDialog->FileName;
    NameFileInBuildLine(path);
    const std::string text = Bytes(frameBox->Text());
    // A failed write leaves no word of an earlier one.
    writtenNote.clear();
    RefreshNotes();
    // The frame and the file that it includes go in together, the frame last, or neither does.
    std::vector<quorvane::TOutputFile> files;
    const std::optional<quorvane::TCompanionFile> companion = CompanionToWrite();
    const QString beside =
        companion ? QFileInfo(path).dir().filePath(Text(companion->Name)) : QString();
    if (companion)
        files.push_back({QFile::encodeName(beside).toStdString(), companion->Text});
    files.push_back({QFile::encodeName(path).toStdString(), text});
    quorvane::WriteFiles(files, HeaderToKeep());
    writtenNote = QString("Written to %1 (%2 bytes).").arg(path).arg(text.size());
    if (companion)
        writtenNote += QString(" Beside it: %1.").arg(beside);
    RefreshNotes();
}

void TMainWindow::NameFileInBuildLine(const QString& path) {
    // The GNU frame's build line names the file that it is written to; the user's edits of the
    // box stay, the build line too where the user changed it.
    if (!shownFrame || !shownFrame->Gnu)
        return;
    const std::string name = Bytes(QFileInfo(path).fileName());
    if (!quorvane::IsIncludable(name))
        throw std::runtime_error("The file name \"" + name +
                                 "\" holds a quote or a control character, which the GNU "
                                 "frame's build line cannot name: choose another name.");
    const quorvane::TFrame renamed = quorvane::MakeFrame(shownDevice, shownOptions, name);
    if (renamed.Lines.empty() || shownFrame->Lines.empty())
        return;
    frameBox->ReplaceFirstLine(Text(shownFrame->Lines.front()), Text(renamed.Lines.front()));
    shownFrame = renamed;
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

void TMainWindow::CloseWindow() {
    close();
}

void TMainWindow::ShowHelp() {
    helpWindow.show();
    helpWindow.raise();
    helpWindow.activateWindow();
}
