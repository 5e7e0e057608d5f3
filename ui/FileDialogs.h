// The standard file dialogs as the window uses them: properties set before each run, Execute()
// modal, true with the full path of the chosen file in FileName, false when cancelled; the save
// dialog asks before it gives the name of a file that exists, and stays open on "No". They are
// the desktop's own dialogs where the platform offers them (through a portal or the desktop's
// platform theme), and Qt's widget dialog elsewhere, which reads no file's contents to show
// it. A test answers Execute() through SetTestAnswer, without a modal loop; tests that drive the
// dialog itself run Qt's (Qt::AA_DontUseNativeDialogs).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace quorvane::ui {

class TFileDialog : public QObject {
public:
    enum class TKind { Open, Save };

    TFileDialog(TKind kind, QWidget* owner);

    TKind Kind() const { return kind_; }

    QString Title;
    QStringList Filters; // "Include files (*def.inc)", one entry a row
    int FilterIndex = 1; // the entry selected at first, counted from 1; after a run, the chosen one
    QString DefaultExt;  // without the dot; given to a name typed without an extension
    QString InitialDir;  // where the dialog opens when FileName names no folder
    QString FileName;    // proposed before the run, chosen after it
    bool FileMustExist = false;

    bool Execute();

    // While set, Execute() returns what the answer returns, having let it read the dialog's
    // properties and set FileName; no dialog is shown.
    using TAnswer = std::function<bool(TFileDialog& dialog)>;
    static void SetTestAnswer(TAnswer answer);

private:
    bool RunDialog();

    TKind kind_;
    QWidget* owner_;
};

} // namespace quorvane::ui
