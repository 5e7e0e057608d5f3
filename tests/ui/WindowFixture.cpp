#include "tests/ui/WindowFixture.h"

#include "ui/Controls.h"
#include "ui/ErrorReport.h"

#include <QAbstractItemView>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace quorvane::test {

void TWindowFixture::Open() {
    Runs.clear();
    Errors.clear();
    answers_.clear();
    ui::SetErrorSink([this](const QString& message) { Errors << message; });
    ui::TFileDialog::SetTestAnswer([this](ui::TFileDialog& dialog) {
        Runs.append(
            {dialog.Kind(), dialog.Title, dialog.FileName, dialog.InitialDir, dialog.Filters});
        if (answers_.isEmpty()) {
            Errors << "a file dialog that the test did not expect: " + dialog.Title;
            return false;
        }
        const std::optional<QString> answer = answers_.takeFirst();
        if (!answer)
            return false;
        dialog.FileName = *answer;
        return true;
    });
    help_ = std::make_unique<THelpWindow>();
    form_ = std::make_unique<TMainWindow>(*help_);
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get()))
        qFatal("the main window was not shown");
}

void TWindowFixture::Close() {
    form_.reset();
    help_.reset();
    ui::TFileDialog::SetTestAnswer({});
    ui::SetErrorSink({});
}

void TWindowFixture::Click(const char* name) const {
    QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton);
}

void TWindowFixture::ReadThroughField(const QString& path) {
    AnswerWith(path);
    Click("Edit1");
}

void TWindowFixture::PickType(const QString& name) {
    auto* box = Find<ui::TComboBox>("ComboBox2");
    const int row = box->findText(name);
    if (row < 0)
        qFatal("%s is not in the type list", qPrintable(name));
    QTest::keyClick(box, Qt::Key_F4);
    QAbstractItemView* list = box->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }))
        qFatal("the type list did not drop down");
    const QModelIndex item = list->model()->index(row, 0);
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
}

int ShownLines(QPlainTextEdit* box) {
    box->viewport()->grab(); // lays out what the box shows
    int shown = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        shown += block.layout()->lineCount();
    return shown;
}

QString AvraHeader(const char* name) {
    return QStringLiteral(QUORVANE_AVRA_DIR "/") + QLatin1String(name);
}

QString ReferenceFrame(const char* name) {
    QFile file(QStringLiteral(QUORVANE_TEST_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QString text = QString::fromLocal8Bit(file.readAll()).remove(u'\r');
    if (!text.endsWith(u'\n'))
        text += u'\n';
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace quorvane::test
