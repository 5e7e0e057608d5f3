#include "cli/Run.h"

#include "cli/FileWriter.h"
#include "device/IntU.h"
#include "device/Text.h"
#include "generate/SourceFrame.h"
#include "generate/Update.h"
#include "header/FileError.h"
#include "header/HeaderScanner.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace quorvane::cli {

namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string FindCaseInsensitive(const fs::path& dir, const std::string& upperName) {
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (UpperAscii(it->path().filename().string()) == upperName && IsFile(it->path()))
            return it->path().string();
    }
    return {};
}

// The type box's pick: look the name up, then propose the type's header.
void PickDevice(const std::string& name, const std::vector<std::string>& dirs,
                TGenerationSettings& settings) {
    if (!FindAvrType(UpperAscii(name)))
        throw UsageError("unknown device type \"" + name + "\" (see --list-types)");
    settings.HeaderFileName = HeaderFileNameOf(CurrentAvr);
    ReadHeaderFile(FindHeaderFile(settings.HeaderFileName, dirs), settings);
}

void ListTypes(const std::string& family) {
    for (const std::string& name : SelectAvrTypes(UpperAscii(family)))
        std::cout << name << '\n';
}

} // namespace

std::string FindHeaderFile(const std::string& fileName, const std::vector<std::string>& dirs) {
    for (const std::string& dir : dirs) {
        if (const fs::path path = fs::path(dir) / fileName; IsFile(path))
            return path.string();
    }
    for (const std::string& dir : dirs) {
        if (std::string path = FindCaseInsensitive(dir, UpperAscii(fileName)); !path.empty())
            return path;
    }
    std::string searched;
    for (const std::string& dir : dirs)
        searched += (searched.empty() ? "" : ", ") + dir;
    throw FileError("Cannot find", fileName, "not in " + searched);
}

std::string MakeFrameText(const TCliOptions& options, TGenerationSettings& settings) {
    for (const THeaderSource& source : options.Sources) {
        if (source.Kind == THeaderSource::TKind::Device)
            PickDevice(source.Value, options.IncludeDirs, settings);
        else
            ReadHeaderFile(source.Value, settings);
    }
    return LinesToCrLfText(
        UpdateFrame(settings, {options.OutputPinsA, options.OutputPinsB}, options.Frame));
}

int Run(const std::vector<std::string>& args) {
    try {
        const TCliOptions options = ParseArguments(args);
        if (options.ShowHelp) {
            std::cout << HelpText();
            return 0;
        }
        if (options.ShowVersion) {
            std::cout << "quorvane-cli " << QUORVANE_VERSION << '\n';
            return 0;
        }
        if (options.ListTypes) {
            ListTypes(options.ListFamily);
            return 0;
        }
        TGenerationSettings settings;
        const std::string text = MakeFrameText(options, settings);
        if (options.OutputPath.empty())
            WriteStandardOutput(text);
        else
            WriteFileReplacing(options.OutputPath, text);
        return 0;
    } catch (const UsageError& error) {
        std::cerr << "quorvane-cli: " << error.what() << "\nTry 'quorvane-cli --help'.\n";
        return 2;
    } catch (const FileError& error) {
        std::cerr << "quorvane-cli: " << error.what() << '\n';
        return 1;
    }
}

} // namespace quorvane::cli
