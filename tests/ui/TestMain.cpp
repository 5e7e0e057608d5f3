#include "tests/ui/TestMain.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <map>
#include <string>

namespace quorvane::test {

namespace {
std::map<std::string, TClassFactory>& Classes() {
    static std::map<std::string, TClassFactory> classes;
    return classes;
}
std::map<std::string, TChildMode>& ChildModes() {
    static std::map<std::string, TChildMode> modes;
    return modes;
}
} // namespace

int RegisterClass(const char* name, TClassFactory factory) {
    Classes()[name] = std::move(factory);
    return 0;
}

int RegisterChildMode(const char* name, TChildMode mode) {
    ChildModes()[name] = std::move(mode);
    return 0;
}

} // namespace quorvane::test

int main(int argc, char** argv) {
    using namespace quorvane::test;
    // Qt's own file dialog, whatever the desktop offers, so that tests can drive it.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Qt's dialog keeps its folders, its view and its column widths in the user's settings
    // (QtProject.conf) and starts from them: each run starts from none of its own and leaves the
    // user's alone.
    const QTemporaryDir settings;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments();
    if (arguments.size() >= 3 && arguments.at(1) == "--child") {
        const auto mode = ChildModes().find(arguments.at(2).toStdString());
        if (mode == ChildModes().end()) {
            std::fprintf(stderr, "unknown child mode %s\n", argv[2]);
            return 2;
        }
        return mode->second(arguments.mid(3));
    }
    if (arguments.size() < 2 || !Classes().count(arguments.at(1).toStdString())) {
        std::fprintf(stderr, "usage: %s <test class> [Qt Test options]\nclasses:", argv[0]);
        for (const auto& entry : Classes())
            std::fprintf(stderr, " %s", entry.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const std::unique_ptr<QObject> tests = Classes()[arguments.at(1).toStdString()]();
    arguments.removeAt(1);
    return QTest::qExec(tests.get(), arguments);
}
