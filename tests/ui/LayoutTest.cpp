// Both windows against their design, control by control, at the text scale that the process
// runs at (CTest runs it at 96, 120, 144 and 192 dots per inch of font resolution):
//   - each caption fits its control: a label's text its designed width (scaled), a check or
//     radio box's text the room beside its indicator, a push button's text the room inside its
//     margins, a group's caption its frame, an edit field's or combo box's text the field, and
//     each hard line of a help text its box's width, all lines inside the box;
//   - each control lies inside its parent's client area, and inside a group box's frame, clear
//     of the caption; so does each control that the design puts inside a sibling's frame (the
//     family buttons inside "Type Preselection");
//   - two siblings that the design keeps apart do not overlap.
#include "tests/ui/BothWindows.h"
#include "tests/ui/TestMain.h"
#include "tests/ui/WindowFixture.h"

#include "ui/Design.h"
#include "ui/HelpWindow.h"
#include "ui/Layout.h"
#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QTest>

#include <cmath>
#include <string_view>
#include <vector>

namespace {

struct TDesigned {
    const char* Name;
    int Left, Top, Width, Height;
    // The room for a label's text where it is wider than the label (the type label, whose
    // text changes, has the room up to the next label).
    int Room = 0;
};

const quorvane::ui::TDesignedPlace& MainWindowRow(std::string_view name) {
    for (const quorvane::ui::TDesignedPlace& row : quorvane::ui::MainWindowDesign)
        if (row.Name == name)
            return row;
    qFatal("the design has no %.*s", int(name.size()), name.data());
}

// The table that the main window places its controls by (ui/Design.h).
std::vector<TDesigned> MainWindow() {
    const int typeLabelRoom = MainWindowRow("Label3").Left - MainWindowRow("Label5").Left;
    std::vector<TDesigned> rows;
    for (const quorvane::ui::TDesignedPlace& row : quorvane::ui::MainWindowDesign)
        rows.push_back({row.Name, row.Left, row.Top, row.Width, row.Height,
                        row.Name == std::string_view("Label5") ? typeLabelRoom : 0});
    return rows;
}

// The help window's design, as its PlaceControls has it (ui/HelpWindow.cpp).
// clang-format off
const std::vector<TDesigned> HelpWindow = {
    {"GroupBox1",   8,   8, 401, 113}, {"Memo1",     8,  16, 385,  89},
    {"GroupBox2",   8, 128, 401, 281}, {"Memo2",     8,  16, 385, 257},
    {"GroupBox3",   8, 416, 401, 185}, {"Image1",    8,  16, 110, 157},
    {"Label1",    136,  16, 188,  13}, {"Label2",  136,  40, 183,  13},
    {"Label5",    136,  64, 147,  13}, {"Label6",  136,  88,  93,  13},
    {"Label7",    159, 103, 117,  13}, {"Label4",  136, 136, 133,  13},
    {"Label3",    136, 160, 133,  13},
};
// clang-format on

class TLayoutWalk {
public:
    TLayoutWalk(QWidget* window, const std::vector<TDesigned>& design)
        : window_(window), scale_(quorvane::ui::TLayoutScale(window->font())) {
        for (const TDesigned& row : design)
            controls_.push_back({window->findChild<QWidget*>(QLatin1String(row.Name)), row});
    }

    // Every fault found, one line each.
    QStringList Faults() {
        for (const auto& [control, row] : controls_) {
            if (!control) {
                faults_ << QString("%1 is missing").arg(row.Name);
                continue;
            }
            CheckCaption(control, row);
            CheckInsideParent(control, row);
        }
        CheckSiblingsApart();
        return faults_;
    }

private:
    QWidget* window_;
    quorvane::ui::TLayoutScale scale_;
    std::vector<std::pair<QWidget*, TDesigned>> controls_;
    QStringList faults_;

    void Fits(const QWidget* control, const QString& text, int room) {
        const int width = control->fontMetrics().horizontalAdvance(text);
        if (width > room)
            faults_ << QString("%1: \"%2\" is %3 pixels wide, its room %4")
                           .arg(control->objectName(), text)
                           .arg(width)
                           .arg(room);
    }

    void CheckCaption(QWidget* control, const TDesigned& row) {
        QStyle* style = control->style();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            const int room = scale_(std::max(row.Width, row.Room));
            QStringList texts{label->text()};
            if (row.Room)
                texts << "Found."
                      << "n.f.!";
            for (const QString& text : texts)
                if (!text.isEmpty())
                    Fits(label, text, room);
            // Not cut by its own edge either.
            if (label->width() < label->sizeHint().width())
                faults_ << QString("%1 is narrower than its text").arg(row.Name);
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            Fits(box, box->text(),
                 style->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width());
            InsideItself(box, style->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box),
                         "indicator");
        } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            Fits(radio, radio->text(),
                 style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width());
            InsideItself(radio,
                         style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio),
                         "indicator");
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            QStyleOptionButton option;
            option.initFrom(button);
            const int margins =
                2 * style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
                2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
            Fits(button, button->text(), button->width() - margins);
        } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
            Fits(group, group->title(), Caption(group).width());
            InsideItself(group, Caption(group), "caption");
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = true;
            const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, combo);
            QStringList texts{combo->currentText()};
            if (row.Name == QLatin1String("ComboBox1"))
                for (int index = 0; index < combo->count(); ++index)
                    texts << combo->itemText(index);
            for (const QString& text : texts)
                Fits(combo, text, field.width() - 4); // the line edit's own 2-pixel margins
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control);
                   memo && memo->lineWrapMode() != QPlainTextEdit::NoWrap) {
            CheckWrappedText(memo);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            const QRect field = style->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            Fits(edit, edit->text(), field.width() - 4);
        }
    }

    // A box that wraps its text and has no scroll bars: each hard line must show as one line,
    // and all of them in the box.
    void CheckWrappedText(QPlainTextEdit* memo) {
        const int shown = quorvane::test::ShownLines(memo);
        if (shown != memo->document()->blockCount())
            faults_ << QString("%1: its %2 lines show as %3")
                           .arg(memo->objectName())
                           .arg(memo->document()->blockCount())
                           .arg(shown);
        if (memo->verticalScrollBar()->maximum() > 0)
            faults_
                << QString("%1: its text does not stand whole in the box").arg(memo->objectName());
    }

    void InsideItself(const QWidget* control, const QRect& part, const char* what) {
        if (!control->rect().contains(part))
            faults_ << QString("%1: its %2 crosses its edge").arg(control->objectName(), what);
    }

    static QRect Caption(const QGroupBox* group) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        return group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                              QStyle::SC_GroupBoxLabel, group);
    }

    // The inside of a group's frame line, in the group's parent's coordinates.
    static QRect FrameInside(const QGroupBox* group) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxFrame, group);
        const int line = group->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, group);
        return frame.adjusted(line, line, -line, -line).translated(group->pos());
    }

    void InsideFrame(const QWidget* control, const QRect& at, const QGroupBox* group) {
        if (!FrameInside(group).contains(at))
            faults_ << QString("%1 crosses the frame of %2")
                           .arg(control->objectName(), group->objectName());
        if (Caption(group).translated(group->pos()).intersects(at))
            faults_ << QString("%1 covers the caption of %2")
                           .arg(control->objectName(), group->objectName());
    }

    void CheckInsideParent(QWidget* control, const TDesigned& row) {
        QWidget* parent = control->parentWidget();
        if (!parent->rect().contains(control->geometry()))
            faults_
                << QString("%1 crosses the client area of %2").arg(row.Name, parent->objectName());
        if (auto* group = qobject_cast<QGroupBox*>(parent))
            InsideFrame(control, control->geometry().translated(group->pos()), group);
        // A sibling group that the design draws around this control.
        for (const auto& [other, otherRow] : controls_) {
            auto* group = qobject_cast<QGroupBox*>(other);
            if (group && group != control && group->parentWidget() == parent &&
                QRect(otherRow.Left, otherRow.Top, otherRow.Width, otherRow.Height)
                    .contains(QRect(row.Left, row.Top, row.Width, row.Height)))
                InsideFrame(control, control->geometry(), group);
        }
    }

    void CheckSiblingsApart() {
        for (std::size_t i = 0; i < controls_.size(); ++i)
            for (std::size_t j = i + 1; j < controls_.size(); ++j) {
                const auto& [a, rowA] = controls_[i];
                const auto& [b, rowB] = controls_[j];
                if (!a || !b || a->parentWidget() != b->parentWidget())
                    continue;
                const QRect designedA(rowA.Left, rowA.Top, rowA.Width, rowA.Height);
                const QRect designedB(rowB.Left, rowB.Top, rowB.Width, rowB.Height);
                if (!designedA.intersects(designedB) && a->geometry().intersects(b->geometry()))
                    faults_ << QString("%1 overlaps %2").arg(rowA.Name, rowB.Name);
            }
    }
};

} // namespace

class Layout : public quorvane::test::TBothWindowsTest {
    Q_OBJECT

private slots:
    // The scale that this run checks, for the log.
    void RunsAtItsTextScale() {
        const double scale = quorvane::ui::TLayoutScale(window_.Form()->font()).Factor();
        qInfo("font resolution %d dots per inch, text height %d, layout scale %.3f",
              window_.Form()->logicalDpiY(), int(quorvane::ui::TextHeight(window_.Form()->font())),
              scale);
        const QByteArray dpi = qgetenv("QT_FONT_DPI");
        if (!dpi.isEmpty())
            QCOMPARE(window_.Form()->logicalDpiY(), dpi.toInt());
    }

    void MainWindowAsDesigned() {
        const QStringList faults = TLayoutWalk(window_.Form(), MainWindow()).Faults();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    void HelpWindowAsDesigned() {
        const QStringList faults = TLayoutWalk(window_.Help(), HelpWindow).Faults();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }
};

QUORVANE_TEST_CLASS(Layout)
#include "LayoutTest.moc"
