// How the desktop knows the window program: the desktop file name and the window icon that it
// sets, the icon taken from the icon theme by the desktop id, and the icon built into the
// program, which is the package's own PNGs, where the theme has none.
#include "tests/ui/TestMain.h"

#include "ui/AppIdentity.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

using quorvane::ui::ApplicationIcon;
using quorvane::ui::DesktopId;

namespace {

const QString Packaging = QStringLiteral(QUORVANE_PACKAGING_DIR);

QImage Rgba(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage IconAt(const QIcon& icon, int size) {
    return Rgba(icon.pixmap(QSize(size, size)).toImage());
}

// Through a pixmap, as the icon keeps it, so that both go through the same conversion.
QImage PackagePng(int size) {
    return Rgba(QPixmap(Packaging + QString("/icons/quorvane-%1.png").arg(size)).toImage());
}

} // namespace

class Identity : public QObject {
    Q_OBJECT
    QStringList searchPaths_;
    QString themeName_;
    std::unique_ptr<QTemporaryDir> themes_;

    // An icon theme of our own in place of the system's: only what the test puts there.
    void UseTheme(const QString& name) {
        QIcon::setThemeSearchPaths({themes_->path()});
        QIcon::setThemeName(name);
    }

private slots:
    void init() {
        searchPaths_ = QIcon::themeSearchPaths();
        themeName_ = QIcon::themeName();
        themes_ = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        QIcon::setThemeSearchPaths(searchPaths_);
        QIcon::setThemeName(themeName_);
        QGuiApplication::setDesktopFileName({});
        QApplication::setWindowIcon({});
    }

    void DesktopIdNamesTheDesktopEntryAndItsIcon() {
        QFile entry(Packaging + "/" + DesktopId + ".desktop");
        QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
        const QByteArrayList lines = entry.readAll().split('\n');
        QVERIFY(lines.contains("Icon=" + QByteArray(DesktopId)));
    }

    void IdentifyingSetsTheDesktopFileNameAndTheWindowIcon() {
        UseTheme("hicolor");
        quorvane::ui::NameApplication();
        quorvane::ui::GiveApplicationIcon();
        QCOMPARE(QGuiApplication::desktopFileName(), QString(DesktopId));
        QWidget window;
        QCOMPARE(IconAt(window.windowIcon(), 48), PackagePng(48));
    }

    void WithoutATheme_IconIsThePackagesPngs() {
        UseTheme("hicolor");
        const QIcon icon = ApplicationIcon();
        QVERIFY(icon.availableSizes().contains(QSize(48, 48)));
        QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
        QCOMPARE(IconAt(icon, 48), PackagePng(48));
        QCOMPARE(IconAt(icon, 256), PackagePng(256));
    }

    void ThemeIconComesFirst() {
        const QDir theme(themes_->path() + "/hicolor");
        QVERIFY(theme.mkpath("48x48/apps"));
        QFile index(theme.filePath("index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                    "[48x48/apps]\nSize=48\nType=Fixed\n");
        index.close();
        QImage red(48, 48, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(theme.filePath(QString("48x48/apps/%1.png").arg(DesktopId))));
        UseTheme("hicolor");
        QCOMPARE(IconAt(ApplicationIcon(), 48), red);
    }
};
QUORVANE_TEST_CLASS(Identity)

#include "IdentityTest.moc"
