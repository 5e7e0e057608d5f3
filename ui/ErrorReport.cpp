/*
 * Sends each error text to one shared sink if set, otherwise to a modal box.
 */
#include "ui/ErrorReport.h"

#include <QMessageBox>

namespace quorvane::ui {

namespace {
TErrorSink& Sink() {
    // Starts empty, so the box is the default.
    static TErrorSink sink;
    return sink;
}
} // namespace

void ShowError(QWidget* owner, const QString& message) {
    if (Sink()) {
        Sink()(message);
        return;
    }
    QMessageBox::critical(owner, QStringLiteral("Quorvane"), message);
}

void SetErrorSink(TErrorSink sink) {
    Sink() = std::move(sink);
}

} // namespace quorvane::ui
