#include "ui/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <string_view>

namespace quorvane::ui {

namespace {

void Declare(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Write the frame of a new AVR assembler source file, in a window.\n"
                       "quorvane-cli writes the same frames without one."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("header"),
        QStringLiteral("a device header file (\"*def.inc\") to read as the window opens"),
        QStringLiteral("[header]"));
}

} // namespace

bool AsksHelpOrVersion(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            return false;
        for (const std::string_view asks : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
            if (argument == asks)
                return true;
    }
    return false;
}

int AnswerHelpOrVersion(int& argc, char** argv, const char* version) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvane"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(version));
    QCommandLineParser parser;
    Declare(parser);
    // Prints what is asked, or what is wrong with the rest, and ends the program.
    parser.process(application);
    return 0;
}

TStartArguments ParseStartArguments() {
    QCommandLineParser parser;
    Declare(parser);
    if (!parser.parse(QCoreApplication::arguments()))
        return {std::nullopt, parser.errorText()};
    const QStringList headers = parser.positionalArguments();
    if (headers.size() > 1)
        return {std::nullopt, QStringLiteral("one header at most, not %1: %2")
                                  .arg(headers.size())
                                  .arg(headers.join(u' '))};
    if (headers.isEmpty())
        return {};
    // The header field shows the full path of a header read.
    return {QFileInfo(headers.first()).absoluteFilePath(), {}};
}

} // namespace quorvane::ui
