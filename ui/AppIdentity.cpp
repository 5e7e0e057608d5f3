#include "ui/AppIdentity.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

#include <cstddef>

namespace quorvane {
// The hicolor PNGs of packaging/icons, made into byte arrays by the build (ui/EmbedFile.cmake).
extern const unsigned char Icon48Bytes[];
extern const std::size_t Icon48Size;
extern const unsigned char Icon256Bytes[];
extern const std::size_t Icon256Size;
} // namespace quorvane

namespace quorvane::ui {

namespace {

QPixmap Png(const unsigned char* bytes, std::size_t size) {
    QByteArray data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // Qt's own PNG reader; asking every image plugin whether it knows the bytes better would
    // load them all.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon EmbeddedIcon() {
    QIcon icon;
    icon.addPixmap(Png(Icon48Bytes, Icon48Size));
    icon.addPixmap(Png(Icon256Bytes, Icon256Size));
    return icon;
}

} // namespace

QIcon ApplicationIcon() {
    // Asked first, so that the built-in pictures are decoded only where the theme has none.
    const QString name = QLatin1String(DesktopId);
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : EmbeddedIcon();
}

void NameApplication() {
    QGuiApplication::setDesktopFileName(QLatin1String(DesktopId));
}

void GiveApplicationIcon() {
    QApplication::setWindowIcon(ApplicationIcon());
}

} // namespace quorvane::ui
