#include "ui/Unit1.h"

#include "device/IntU.h"
#include "fileio/FileWriter.h"
#include "generate/SourceFrame.h"
#include "header/HeaderScanner.h"
#include "ui/ByteText.h"
#include "ui/Controls.h"
#include "ui/ErrorReport.h"
#include "ui/FileDialogs.h"
#include "ui/HelpU.h"
#include "ui/Layout.h"
#include "ui/WindowStyle.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TForm1* Form1 = nullptr;

using quorvane::ui::Guarded;
using quorvane::ui::Named;
using quorvane::ui::TButton;
using quorvane::ui::TComboBox;
using quorvane::ui::TEdit;
using quorvane::ui::TFileDialog;
using quorvane::ui::TLabel;
using quorvane::ui::TMemo;
using quorvane::ui::TRadioButton;

namespace {

const QString ClickToSelect = QStringLiteral("(Click to select)");

// Where the header dialog starts. The Windows folder is Atmel's own; elsewhere that folder
// never exists, so the dialog starts where the system's AVR assembler keeps its headers.
#ifdef Q_OS_WIN
const QString HeaderFolder =
    QStringLiteral("C:\\Program Files\\Atmel\\AVR Tools\\AvrAssembler2\\Appnotes");
#else
const QString HeaderFolder = QStringLiteral("/usr/share/avra");
#endif

// Text crosses between the core and the controls with every byte kept (ui/ByteText.h), and
// paths as the file system's bytes.
std::string Bytes(const QString& text) {
    return quorvane::ui::BytesFromText(text);
}
QString Text(const std::string& bytes) {
    return quorvane::ui::TextFromBytes(bytes);
}

quorvane::TPinChecks Checks(const std::array<QCheckBox*, 8>& boxes) {
    quorvane::TPinChecks checks{};
    for (std::size_t pin = 0; pin < boxes.size(); ++pin)
        checks[pin] = boxes[pin]->isChecked();
    return checks;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    CreateControls();
    PlaceControls();
    SetTabOrder();
    ConnectHandlers();
}

void TForm1::CreateControls() {
    setObjectName("Form1");
    setWindowTitle("Quorvane");
    quorvane::ui::UseWindowStyle();
    setFont(quorvane::ui::WindowFont());

    GroupBox1 = Named(new QGroupBox("Header-File", this), "GroupBox1");
    Label1 = Named(new TLabel("Asm-Header-File:", GroupBox1), "Label1");
    Edit1 = Named(new TEdit(GroupBox1), "Edit1");
    Edit1->setText(ClickToSelect);

    OpenDialog1 = Named(new TFileDialog(TFileDialog::TKind::Open, this), "OpenDialog1");
    OpenDialog1->Title = "Select a include file";
    OpenDialog1->Filters = QStringList{"Include files (*def.inc)"};
    OpenDialog1->FileMustExist = true;

    GroupBox2 = Named(new QGroupBox("AVR-Type characteristics", this), "GroupBox2");
    // The frame goes first, so that the family buttons, its neighbours, lie over it.
    RadioGroup1 = Named(new QGroupBox("Type Preselection", GroupBox2), "RadioGroup1");
    RadioButton8 = Named(new TRadioButton("ATxmega", GroupBox2), "RadioButton8");
    RadioButton1 = Named(new TRadioButton("ATmega", GroupBox2), "RadioButton1");
    RadioButton2 = Named(new TRadioButton("ATtiny", GroupBox2), "RadioButton2");
    RadioButton4 = Named(new TRadioButton("AT90CAN", GroupBox2), "RadioButton4");
    RadioButton5 = Named(new TRadioButton("AT90USB", GroupBox2), "RadioButton5");
    RadioButton6 = Named(new TRadioButton("AT86RF", GroupBox2), "RadioButton6");
    RadioButton3 = Named(new TRadioButton("AT90S", GroupBox2), "RadioButton3");
    RadioButton7 = Named(new TRadioButton("Any type", GroupBox2), "RadioButton7");
    RadioButton7->setChecked(true);

    Label2 = Named(new TLabel("AVR-Type:", GroupBox2), "Label2");
    ComboBox2 = Named(new TComboBox(GroupBox2), "ComboBox2");
    ComboBox2->SetText("(Select)");
    Label5 = Named(new TLabel("Ints?", GroupBox2), "Label5");
    Label3 = Named(new TLabel("Register name to use:", GroupBox2), "Label3");
    const quorvane::TFrameOptions start;
    Edit3 = Named(new TEdit(GroupBox2), "Edit3");
    Edit3->setText(Text(start.RegisterName));
    Label4 = Named(new TLabel("Register:", GroupBox2), "Label4");
    ComboBox1 = Named(new TComboBox(GroupBox2), "ComboBox1");
    ComboBox1->SetItems({"R16", "R17", "R18", "R19", "R20", "R21", "R22", "R23"});
    ComboBox1->SetText(Text(start.Register));
    CheckBox1 = Named(new QCheckBox("program uses interrupts", GroupBox2), "CheckBox1");
    CheckBox1->setChecked(start.UsesInterrupts);

    GroupBox4 = Named(new QGroupBox("PortA Output", GroupBox2), "GroupBox4");
    CheckBox10 = Named(new QCheckBox("A0", GroupBox4), "CheckBox10");
    CheckBox11 = Named(new QCheckBox("A1", GroupBox4), "CheckBox11");
    CheckBox12 = Named(new QCheckBox("A2", GroupBox4), "CheckBox12");
    CheckBox13 = Named(new QCheckBox("A3", GroupBox4), "CheckBox13");
    CheckBox14 = Named(new QCheckBox("A4", GroupBox4), "CheckBox14");
    CheckBox15 = Named(new QCheckBox("A5", GroupBox4), "CheckBox15");
    CheckBox16 = Named(new QCheckBox("A6", GroupBox4), "CheckBox16");
    CheckBox17 = Named(new QCheckBox("A7", GroupBox4), "CheckBox17");
    GroupBox3 = Named(new QGroupBox("PortB Output", GroupBox2), "GroupBox3");
    CheckBox2 = Named(new QCheckBox("B0", GroupBox3), "CheckBox2");
    CheckBox3 = Named(new QCheckBox("B1", GroupBox3), "CheckBox3");
    CheckBox4 = Named(new QCheckBox("B2", GroupBox3), "CheckBox4");
    CheckBox5 = Named(new QCheckBox("B3", GroupBox3), "CheckBox5");
    CheckBox6 = Named(new QCheckBox("B4", GroupBox3), "CheckBox6");
    CheckBox7 = Named(new QCheckBox("B5", GroupBox3), "CheckBox7");
    CheckBox8 = Named(new QCheckBox("B6", GroupBox3), "CheckBox8");
    CheckBox9 = Named(new QCheckBox("B7", GroupBox3), "CheckBox9");

    Memo1 = Named(new TMemo(this), "Memo1");
    Memo1->setFont(quorvane::ui::FixedFont());

    Button1 = Named(new TButton("Update", this), "Button1");
    Button2 = Named(new TButton("Copy To Clipboard", this), "Button2");
    Button2->setEnabled(false);
    Button3 = Named(new TButton("Write To File", this), "Button3");
    Button3->setEnabled(false);
    Button5 = Named(new TButton("Help me!", this), "Button5");
    Button4 = Named(new TButton("Close", this), "Button4");

    SaveDialog1 = Named(new TFileDialog(TFileDialog::TKind::Save, this), "SaveDialog1");
    SaveDialog1->Title = "Write code to a file";
    // "*.*" means every file on Windows; "*" is how that reads elsewhere.
    SaveDialog1->Filters = QStringList{"Assembler Source Files (*.asm)",
#ifdef Q_OS_WIN
                                       "Any File (*.*)"};
#else
                                       "Any File (*)"};
#endif
    SaveDialog1->DefaultExt = "asm";
    SaveDialog1->FileName = "header.asm";
}

void TForm1::PlaceControls() {
    const quorvane::ui::TLayoutScale at(font());
    at.PlaceWindow(this, 95, 4, 647, 739);
    // clang-format off
    at.Place(GroupBox1,      8,   8, 617,  41);
    at.Place(Label1,         8,  16,  80,  13);
    at.Place(Edit1,         89,  14, 521,  21);
    at.Place(GroupBox2,      8,  56, 617, 121);
    at.Place(RadioGroup1,    8,  16, 601,  33);
    at.Place(RadioButton8,  15,  30,  70,  17);
    at.Place(RadioButton1,  96,  29,  65,  17);
    at.Place(RadioButton2, 168,  29,  57,  17);
    at.Place(RadioButton4, 232,  30,  73,  17);
    at.Place(RadioButton5, 310,  30,  75,  17);
    at.Place(RadioButton6, 392,  29,  65,  17);
    at.Place(RadioButton3, 464,  30,  65,  17);
    at.Place(RadioButton7, 536,  30,  65,  17);
    at.Place(Label2,         8,  54,  52,  13);
    at.Place(ComboBox2,     64,  51, 105,  21);
    at.Place(Label5,       173,  54,  23,  13);
    at.Place(Label3,       216,  54, 103,  13);
    at.Place(Edit3,        320,  49,  41,  21);
    at.Place(Label4,       368,  52,  42,  13);
    at.Place(ComboBox1,    409,  50,  49,  21);
    at.Place(CheckBox1,    478,  52, 137,  17);
    at.Place(GroupBox4,      7,  73, 297,  41);
    at.Place(CheckBox10,     8,  16,  33,  17);
    at.Place(CheckBox11,    44,  16,  33,  17);
    at.Place(CheckBox12,    79,  16,  33,  17);
    at.Place(CheckBox13,   115,  16,  33,  17);
    at.Place(CheckBox14,   151,  12,  41,  25);
    at.Place(CheckBox15,   184,  16,  33,  17);
    at.Place(CheckBox16,   220,  16,  33,  17);
    at.Place(CheckBox17,   256,  16,  33,  17);
    at.Place(GroupBox3,    312,  73, 297,  41);
    at.Place(CheckBox2,      8,  16,  41,  17);
    at.Place(CheckBox3,     43,  16,  35,  17);
    at.Place(CheckBox4,     76,  16,  41,  17);
    at.Place(CheckBox5,    112,  16,  33,  17);
    at.Place(CheckBox6,    147,  16,  33,  17);
    at.Place(CheckBox7,    183,  16,  33,  17);
    at.Place(CheckBox8,    219,  16,  33,  17);
    at.Place(CheckBox9,    255,  16,  33,  17);
    at.Place(Memo1,          8, 186, 617, 479);
    at.Place(Button1,        8, 672,  75,  25);
    at.Place(Button2,      104, 672, 105,  25);
    at.Place(Button3,      224, 672,  89,  25);
    at.Place(Button5,      416, 672,  75,  25);
    at.Place(Button4,      549, 672,  75,  25);
    // clang-format on
    for (TLabel* label : {Label1, Label2, Label3, Label4, Label5})
        label->FitToText();
}

void TForm1::SetTabOrder() {
    // Within each parent in the designed order; a group's controls follow where the group
    // stands among its siblings.
    const QWidget* order[] = {Edit1,        Edit3,        ComboBox1,    CheckBox1,    CheckBox2,
                              CheckBox3,    CheckBox4,    CheckBox5,    CheckBox6,    CheckBox7,
                              CheckBox8,    CheckBox9,    CheckBox10,   CheckBox11,   CheckBox12,
                              CheckBox13,   CheckBox14,   CheckBox15,   CheckBox16,   CheckBox17,
                              ComboBox2,    RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                              RadioButton5, RadioButton6, RadioButton7, RadioButton8, Memo1,
                              Button1,      Button2,      Button3,      Button4,      Button5};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

void TForm1::ConnectHandlers() {
    // Every handler behind its own guard: an error ends that event's handling, is shown, and
    // whatever raised the event goes on.
    const auto on = [this](auto* sender, auto signal, void (TForm1::*handler)(QObject*)) {
        connect(sender, signal, this,
                [this, sender, handler] { Guarded(this, [&] { (this->*handler)(sender); }); });
    };
    on(Edit1, &QLineEdit::textChanged, &TForm1::Edit1Change);
    on(Edit1, &TEdit::Click, &TForm1::Edit1Change);
    on(ComboBox2, &TComboBox::Select, &TForm1::ComboBox2Select);
    on(RadioButton1, &TRadioButton::Click, &TForm1::RadioButton1Click);
    on(RadioButton2, &TRadioButton::Click, &TForm1::RadioButton2Click);
    on(RadioButton3, &TRadioButton::Click, &TForm1::RadioButton3Click);
    on(RadioButton4, &TRadioButton::Click, &TForm1::RadioButton4Click);
    on(RadioButton5, &TRadioButton::Click, &TForm1::RadioButton5Click);
    on(RadioButton6, &TRadioButton::Click, &TForm1::RadioButton6Click);
    on(RadioButton7, &TRadioButton::Click, &TForm1::RadioButton7Click);
    on(RadioButton8, &TRadioButton::Click, &TForm1::RadioButton8Click);
    on(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    on(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    on(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    on(Button4, &QPushButton::clicked, &TForm1::Button4Click);
    on(Button5, &QPushButton::clicked, &TForm1::Button5Click);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown by the program, not restored by the window system.
    if (!event->spontaneous())
        Guarded(this, [this] { FormShow(this); });
}

void TForm1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The program ends with its main window, whatever other window is still open.
    QCoreApplication::quit();
}

std::array<QCheckBox*, 8> TForm1::PortBBoxes() const {
    return {CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8, CheckBox9};
}

std::array<QCheckBox*, 8> TForm1::PortABoxes() const {
    return {CheckBox10, CheckBox11, CheckBox12, CheckBox13,
            CheckBox14, CheckBox15, CheckBox16, CheckBox17};
}

void TForm1::FormShow(QObject*) {
    FillTypeList("");
    OpenDialog1->InitialDir = QFileInfo(HeaderFolder).isDir() ? HeaderFolder : QString();
    HeaderPromptArmed = true;
}

void TForm1::FillTypeList(const std::string& prefix) {
    QStringList names;
    for (const std::string& name : quorvane::SelectAvrTypes(prefix))
        names.append(Text(name));
    ComboBox2->SetItems(names);
}

void TForm1::Edit1Change(QObject*) {
    if (!HeaderPromptArmed)
        return;
    const QString text = Edit1->text();
    OpenDialog1->FileName = text == ClickToSelect ? QStringLiteral("*def.inc") : text;
    if (OpenDialog1->Execute()) {
        HeaderPromptArmed = false;
        Edit1->setText(OpenDialog1->FileName);
        try {
            ReadHeaderFile(QFile::encodeName(OpenDialog1->FileName).toStdString());
        } catch (...) {
            // Armed again, or the field would never open the dialog again.
            HeaderPromptArmed = true;
            throw;
        }
        HeaderPromptArmed = true;
    } else {
        HeaderPromptArmed = false;
        Edit1->setText(ClickToSelect);
        ComboBox2->SetText("(Select)");
        HeaderPromptArmed = true;
    }
}

void TForm1::ReadHeaderFile(const std::string& path) {
    try {
        LastRead = quorvane::ReadHeaderFile(path);
    } catch (...) {
        LastRead = {};
        throw;
    }
    Label5->SetCaption(quorvane::FindAvrType(LastRead.DeviceName) ? "Found." : "n.f.!");
    ComboBox2->SetText(Text(LastRead.DeviceName));
    GroupBox3->setEnabled(quorvane::HasPort(LastRead, 'B'));
    for (std::uint8_t pin = 0; pin < 8; ++pin)
        PortBBoxes()[pin]->setEnabled(quorvane::HasPin(LastRead, 'B', pin));
    GroupBox4->setEnabled(quorvane::HasPort(LastRead, 'A'));
    for (std::uint8_t pin = 0; pin < 8; ++pin)
        PortABoxes()[pin]->setEnabled(quorvane::HasPin(LastRead, 'A', pin));
}

void TForm1::ComboBox2Select(QObject*) {
    const std::optional<quorvane::TAvr> picked =
        quorvane::FindAvrType(Bytes(ComboBox2->SelectedItem()));
    if (!picked)
        return;
    // A new text runs the header prompt before this returns; its errors are shown there.
    Edit1->setText(Text(quorvane::HeaderFileNameOf(*picked)));
    Label5->SetCaption("Found.");
}

void TForm1::RadioButton1Click(QObject*) {
    FillTypeList("ATMEGA");
}
void TForm1::RadioButton2Click(QObject*) {
    FillTypeList("ATTINY");
}
void TForm1::RadioButton3Click(QObject*) {
    FillTypeList("AT90S");
}
void TForm1::RadioButton4Click(QObject*) {
    FillTypeList("AT90CAN");
}
void TForm1::RadioButton5Click(QObject*) {
    FillTypeList("AT90USB");
}
void TForm1::RadioButton6Click(QObject*) {
    FillTypeList("AT86RF");
}
void TForm1::RadioButton7Click(QObject*) {
    FillTypeList("");
}
void TForm1::RadioButton8Click(QObject*) {
    FillTypeList("ATXMEGA");
}

void TForm1::Button1Click(QObject*) {
    GenerateSource();
    Button2->setEnabled(true);
    Button3->setEnabled(true);
}

void TForm1::GenerateSource() {
    quorvane::TFrameOptions options;
    options.RegisterName = Bytes(Edit3->text());
    options.Register = Bytes(ComboBox1->currentText());
    options.UsesInterrupts = CheckBox1->isChecked();
    options.OutputPins.Of('A') = Checks(PortABoxes());
    options.OutputPins.Of('B') = Checks(PortBBoxes());
    const auto type = quorvane::FindAvrType(LastRead.DeviceName);
    QStringList lines;
    for (const std::string& line : quorvane::BuildSourceFrame(LastRead, type, options))
        lines.append(Text(line));
    Memo1->SetLines(lines);
}

void TForm1::Button2Click(QObject*) {
    Memo1->CopyAllToClipboard();
}

void TForm1::Button3Click(QObject*) {
    if (!SaveDialog1->Execute())
        return;
    quorvane::WriteFile(QFile::encodeName(SaveDialog1->FileName).toStdString(),
                        Bytes(Memo1->Text()));
}

void TForm1::Button4Click(QObject*) {
    close();
}

void TForm1::Button5Click(QObject*) {
    if (!Form2)
        return;
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}
