#include "ui/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

namespace quorvane::ui {

namespace {
TFileDialog::TAnswer& TestAnswer() {
    static TFileDialog::TAnswer answer;
    return answer;
}
} // namespace

TFileDialog::TFileDialog(TKind kind, QWidget* owner) : QObject(owner), kind_(kind), owner_(owner) {}

void TFileDialog::SetTestAnswer(TAnswer answer) {
    TestAnswer() = std::move(answer);
}

bool TFileDialog::Execute() {
    if (TestAnswer())
        return TestAnswer()(*this);
    return RunDialog();
}

bool TFileDialog::RunDialog() {
    QFileDialog dialog(owner_, Title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (kind_ == TKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix(DefaultExt);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    dialog.setNameFilters(Filters);
    if (FilterIndex >= 1 && FilterIndex <= Filters.size())
        dialog.selectNameFilter(Filters.at(FilterIndex - 1));
    // A proposed name with a folder opens the dialog in that folder; a bare name is offered in
    // the initial folder, when there is one.
    const bool nameHasFolder = FileName.contains(u'/');
    if (nameHasFolder)
        dialog.setDirectory(QFileInfo(FileName).absolutePath());
    else if (!InitialDir.isEmpty() && QFileInfo(InitialDir).isDir())
        dialog.setDirectory(InitialDir);
    // Only before the dialog is shown: once it is up, selectFile leaves the name field alone.
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    // The next run offers the filter chosen last, as it offers the name.
    if (const qsizetype chosen = Filters.indexOf(dialog.selectedNameFilter()); chosen >= 0)
        FilterIndex = int(chosen) + 1;
    return true;
}

} // namespace quorvane::ui
