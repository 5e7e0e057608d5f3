#include "ui/AppIdentity.h"

#include <QApplication>
#include <QSize>
#include <QString>

namespace quorvane::ui {

namespace {

// The hicolor PNGs of packaging/icons, kept in the program as resources (ui/CMakeLists.txt).
// Each is named with its size, so that the icon reads a file only when it draws at that size.
QIcon BuiltInIcon() {
    QIcon icon;
    for (const int px : {48, 256}) {
        icon.addFile(QStringLiteral(":/quorvane/icons/quorvane-%1.png").arg(px), QSize(px, px));
    }
    return icon;
}

} // namespace

QIcon ApplicationIcon() {
    return QIcon::fromTheme(QLatin1String(DesktopId), BuiltInIcon());
}

void NameApplication() {
    QGuiApplication::setDesktopFileName(QLatin1String(DesktopId));
}

void GiveApplicationIcon() {
    QApplication::setWindowIcon(ApplicationIcon());
}

} // namespace quorvane::ui
