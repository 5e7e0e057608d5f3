// Errors as the window shows them. Every handler that a control's event runs goes through
// Guarded: an exception that leaves the handler ends that event's handling there, is shown in a
// modal error box titled "Quorvane" with the error's own text (it names the file and the
// system's reason), and whatever raised the event goes on. Nested events have guards of their
// own, so an error inside the header prompt is caught at the prompt's event and the pick that
// raised it continues. No exception may cross Qt's frames: Qt is built without unwinding
// tables, so the guard sits in the lambda that Qt calls.
#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace quorvane::ui {

// Shows the error box, or hands the text to the sink that a test has set.
void ShowError(QWidget* owner, const QString& message);

using TErrorSink = std::function<void(const QString& message)>;
// An empty sink restores the error box.
void SetErrorSink(TErrorSink sink);

template <class THandler> void Guarded(QWidget* owner, THandler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowError(owner, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowError(owner, QStringLiteral("An unexpected error occurred."));
    }
}

} // namespace quorvane::ui
