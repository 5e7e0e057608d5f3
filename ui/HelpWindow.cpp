#include "ui/HelpWindow.h"

#include "ui/Controls.h"
#include "ui/ErrorReport.h"
#include "ui/JpegPicture.h"
#include "ui/Layout.h"
#include "ui/WindowStyle.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStringList>

using quorvane::ui::Named;
using quorvane::ui::TLabel;

namespace {

// The texts as hard lines, each point beginning on a line of its own, 6 lines of at most 77
// characters for the purpose and 19 of at most 83 for the use. The boxes wrap at their width,
// but every line fits the box in the window's face, so that each shows as one line and the
// whole text stands in its box, which has no scroll bars.
const char* const PurposeLines[] = {
    "Quorvane provides an assembler source code frame to start a new project.",
    "The frame has a standard structure and all the standard parts it should have:",
    "comments, the reset vector and, where so selected, the interrupt vectors of",
    "the chosen AVR type.",
    "The source code can be edited here, copied to the clipboard to be pasted into",
    "your favourite source code editor, or written to a plain text file.",
};

const char* const UseLines[] = {
    "To start a new project, either click into the \"Header-File\" field and select",
    "the header file of your AVR type, or select the type from the drop-down list",
    "\"AVR-Type\"; the \"Type Preselection\" buttons narrow the number of types in that",
    "list down to one family.",
    "Either way you need the latest header file of the type, as it comes with Atmel's",
    "Studio (Debian's avra package installs them in /usr/share/avra). Header files are",
    "all named \"*def.inc\", where the star stands for a short name of the AVR type.",
    "Selecting a type from the list brings up a dialogue to find the correct header file",
    "on your disk.",
    "Some operations need a multipurpose register: give it a name in the field",
    "\"Register name to use\" and select it from the drop-down list \"Register\".",
    "A program that does not use interrupts should have the box",
    "\"program uses interrupts\" unticked.",
    "To make bits of the ports A and B output pins, where the type has them, tick",
    "their boxes in \"PortA Output\" and \"PortB Output\".",
    "Press \"Update\" to write the source code frame into the text box and edit it",
    "there; then either press \"Copy To Clipboard\" and paste it into your editor, or",
    "press \"Write To File\" to keep it in a text file.",
    "Press \"Close\" when you are done.",
};

template <std::size_t N> QString Joined(const char* const (&lines)[N]) {
    QStringList text;
    for (const char* line : lines)
        text << QString::fromUtf8(line);
    return text.join(u'\n');
}

// A box that wraps its lines at its own width and shows no scroll bars.
QPlainTextEdit* TextBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = Named(new QPlainTextEdit(parent), name);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    box->setPlainText(text);
    return box;
}

void CreateControls(THelpWindow& form) {
    form.GroupBox1 = Named(new QGroupBox("Purpose", &form), "GroupBox1");
    form.Memo1 = TextBox(form.GroupBox1, "Memo1", Joined(PurposeLines));
    form.Memo1->setReadOnly(true);
    form.GroupBox2 = Named(new QGroupBox("Use", &form), "GroupBox2");
    form.Memo2 = TextBox(form.GroupBox2, "Memo2", Joined(UseLines));
    form.GroupBox3 = Named(new QGroupBox("Copyright information", &form), "GroupBox3");

    form.Image1 = Named(new QLabel(form.GroupBox3), "Image1");
    form.Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    quorvane::ui::ShowJpeg(form.Image1, quorvane::HelpPictureJpeg());

    QWidget* box = form.GroupBox3;
    form.Label1 = Named(new TLabel("Designed, written and provided as is by:", box), "Label1");
    form.Label2 = Named(new TLabel("The Quorvane developers", box), "Label2");
    // The project has no web site and no mail address: where the maker's address would stand,
    // the README's section on reporting a fault, which says where to open an issue and what to
    // give with it; under "Send bugreports to:", where reports go.
    form.Label5 = Named(new TLabel("README: \"Reporting a fault\"", box), "Label5");
    form.Label6 = Named(new TLabel("Send bugreports to:", box), "Label6");
    form.Label7 = Named(new TLabel("the project's issues", box), "Label7");
    form.Label4 = Named(new TLabel("", box), "Label4");
    form.Label3 = Named(new TLabel("© 2026 the developers", box), "Label3");
}

void PlaceControls(THelpWindow& form) {
    const quorvane::ui::TLayoutScale at(form.font());
    at.PlaceWindow(&form, 257, 48, 434, 641);
    // clang-format off
    at.Place(form.GroupBox1,   8,   8, 401, 113);
    at.Place(form.Memo1,       8,  16, 385,  89);
    at.Place(form.GroupBox2,   8, 128, 401, 281);
    at.Place(form.Memo2,       8,  16, 385, 257);
    at.Place(form.GroupBox3,   8, 416, 401, 185);
    at.Place(form.Image1,      8,  16, 110, 157);
    at.Place(form.Label1,    136,  16, 188,  13);
    at.Place(form.Label2,    136,  40, 183,  13);
    at.Place(form.Label5,    136,  64, 147,  13);
    at.Place(form.Label6,    136,  88,  93,  13);
    at.Place(form.Label7,    159, 103, 117,  13);
    at.Place(form.Label4,    136, 136, 133,  13);
    at.Place(form.Label3,    136, 160, 133,  13);
    // clang-format on
    // The designed boxes hold their whole texts with a text margin as narrow as the design's.
    for (QPlainTextEdit* box : {form.Memo1, form.Memo2})
        box->document()->setDocumentMargin(at(2));
    for (TLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5,
                          form.Label6, form.Label7})
        label->FitToText();
}

} // namespace

void quorvane::ui::ShowJpeg(QLabel* image, std::span<const unsigned char> jpeg) {
    Guarded(image->window(), [&] {
        // At the screen's own resolution, each picture pixel a block of device pixels: the
        // painter would otherwise smooth the picture as it scales it to the screen.
        const QImage picture = quorvane::DecodeJpeg(jpeg).Image;
        const qreal ratio = image->devicePixelRatioF();
        QPixmap pixmap = QPixmap::fromImage(
            ratio == 1 ? picture
                       : picture.scaled((QSizeF(picture.size()) * ratio).toSize(),
                                        Qt::IgnoreAspectRatio, Qt::FastTransformation));
        pixmap.setDevicePixelRatio(ratio);
        image->setPixmap(pixmap);
    });
}

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent) {
    setObjectName("Form2");
    setWindowTitle("Help on Quorvane");
    quorvane::ui::UseWindowStyle();
    setFont(quorvane::ui::WindowFont());
    // Closing the help window only hides it; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
    // Escape hides the window as it closes every other secondary window, whichever control has
    // the focus: the text boxes leave the key to the window.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void THelpWindow::setVisible(bool visible) {
    // Built when first shown, so that the program's start pays neither for the controls nor
    // for decoding the picture; shown again, the window is as it was left.
    if (visible && !GroupBox1) {
        CreateControls(*this);
        PlaceControls(*this);
    }
    QWidget::setVisible(visible);
}
