// A fresh main window and help window for each test, as the program's main routine makes
// them. File dialogs are answered from a queue that the test fills before it clicks; every run
// of a dialog is recorded with what it proposed. Errors go to a list instead of a modal box.
// Controls are found by their object names.
#pragma once

#include "ui/FileDialogs.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"

#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

namespace quorvane::test {

struct TDialogRun {
    ui::TFileDialog::TKind Kind;
    QString Title;
    QString FileName; // as proposed
    QString InitialDir;
    QStringList Filters;
};

class TWindowFixture {
public:
    // Shows the main window, which fills its type list as it is shown.
    void Open();
    void Close();

    void AnswerWith(const QString& path) { answers_.append(path); }
    void AnswerCancel() { answers_.append(std::nullopt); }
    int PendingAnswers() const { return int(answers_.size()); }

    QList<TDialogRun> Runs;
    QStringList Errors;

    TMainWindow* Form() const { return form_.get(); }
    THelpWindow* Help() const { return help_.get(); }

    template <class TControl> TControl* Find(const char* name) const {
        auto* control = form_->findChild<TControl*>(QLatin1String(name));
        if (!control)
            qFatal("no control %s of the expected kind", name);
        return control;
    }

    // A left click in the middle of a control.
    void Click(const char* name) const;
    // Reads the header through the field: a click, and the dialog answered with `path`.
    void ReadThroughField(const QString& path);
    // Drops the type list down and clicks the item with the mouse.
    void PickType(const QString& name);

private:
    std::unique_ptr<THelpWindow> help_;
    std::unique_ptr<TMainWindow> form_;
    QList<std::optional<QString>> answers_;
};

// The lines that a text box shows, laid out first: its hard lines as wrapped at its width.
int ShownLines(QPlainTextEdit* box);

// The full path of one of avra's device headers.
QString AvraHeader(const char* name);
// A reference frame of the test data folder, in the text box's form: CR LF after every line.
QString ReferenceFrame(const char* name);

} // namespace quorvane::test
