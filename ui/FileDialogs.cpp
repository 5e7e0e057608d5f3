#include "ui/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMimeDatabase>
#include <QTreeView>
#include <QWidget>

namespace quorvane::ui {

namespace {
TFileDialog::TAnswer& TestAnswer() {
    static TFileDialog::TAnswer answer;
    return answer;
}

// Icons and type names from what a file is and from its name, never from its contents. Qt's own
// provider names the type of a file whose name does not tell it by reading its first bytes, on
// the window's thread: a file whose read blocks (/proc/kmsg, a file on a stalled mount, one
// under another program's lease) would freeze the window as soon as its folder is listed.
class TNameOnlyIcons : public QFileIconProvider {
public:
    TNameOnlyIcons() {
        // A folder's own icon is read from a file inside it.
        setOptions(DontUseCustomDirectoryIcons);
    }

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot())
            return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }

    QString type(const QFileInfo& info) const override {
        if (!info.isFile())
            return QFileIconProvider::type(info); // a folder, a drive, a device: no read
        const QMimeType type =
            QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }
};

// Qt's dialog gives its detail view's columns fixed widths that cut a size ("12....KiB") and a
// date short: the size, type and date columns take the width of their widest value, and the
// name the rest. The desktop's own dialog has no such view.
void ShowWholeDetails(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}
// Qt's dialog takes the rows selected in its list before the name typed, and as a path is
// typed it selects each entry on the way that its model knows. A folder on the way, outside the
// folder shown, is never unselected again: Enter on "/tmp/x/X/a.inc", typed in another folder,
// would open X in place of choosing a.inc. After each change of the typed text, which Qt has
// handled first, such folders are unselected; the file's own row stays, which Qt may take in
// place of the text (it shortens the text to the row's name where the field lacks the focus).
void TakeTypedPaths(QFileDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!name || !list)
        return;
    QObject::connect(name, &QLineEdit::textChanged, list, [list] {
        QItemSelectionModel* selection = list->selectionModel();
        const auto* files = qobject_cast<const QFileSystemModel*>(list->model());
        if (!selection || !files)
            return;
        for (const QModelIndex& row : selection->selectedRows()) {
            if (row.parent() != list->rootIndex() && files->isDir(row))
                selection->select(row, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
    });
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
    // The desktop's own dialog where the platform theme offers one (a portal, a desktop's
    // theme); Qt's widget dialog otherwise, and always under AA_DontUseNativeDialogs.
    TNameOnlyIcons icons; // outlives the dialog, which only borrows it
    QFileDialog dialog(owner_, Title);
    dialog.setIconProvider(&icons);
    ShowWholeDetails(dialog);
    TakeTypedPaths(dialog);
    if (kind_ == TKind::Save) {
        // Qt's dialog, and the desktop's, ask before an existing file is chosen to be replaced.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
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
