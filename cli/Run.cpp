#include "cli/Run.h"

#include "cli/StandardOutput.h"
#include "cli/VectorNotes.h"
#include "device/IntU.h"
#include "device/Text.h"
#include "fileio/FileError.h"
#include "fileio/FileWriter.h"
#include "generate/SourceFrame.h"
#include "generate/Update.h"
#include "header/HeaderScanner.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <new>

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
    ReadHeaderFile(FindHeaderFile(settings.HeaderFileName, dirs), settings, TScanMode::PartsAtOnce);
}

std::string TypeList(const std::string& family) {
    std::string list;
    for (const std::string& name : SelectAvrTypes(UpperAscii(family)))
        list += name + '\n';
    return list;
}

// What the options ask for. Every text goes out through the writers that notice a failed
// standard output, the help and the lists too.
void CarryOut(const TCliOptions& options) {
    if (options.ShowHelp) {
        WriteStandardOutput(HelpText());
    } else if (options.ShowVersion) {
        WriteStandardOutput(std::string("quorvane-cli ") + QUORVANE_VERSION + '\n');
    } else if (options.ListTypes) {
        WriteStandardOutput(TypeList(options.ListFamily));
    } else {
        TGenerationSettings settings;
        const std::string text = MakeFrameText(options, settings);
        if (options.OutputPath.empty())
            WriteStandardOutput(text);
        else
            WriteFile(options.OutputPath, text);
        // Notes about a header; without one, the frame is the defaults' and there is nothing
        // to compare.
        if (!options.Quiet && !options.Sources.empty()) {
            for (const std::string& note : VectorNotes(settings, options.Frame))
                std::cerr << "quorvane-cli: " << note << '\n';
        }
    }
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
            ReadHeaderFile(source.Value, settings, TScanMode::PartsAtOnce);
    }
    return LinesToCrLfText(
        UpdateFrame(settings, {options.OutputPinsA, options.OutputPinsB}, options.Frame));
}

int ExitStatusOf(const std::function<void()>& body) {
    try {
        body();
        return 0;
    } catch (const UsageError& error) {
        std::cerr << "quorvane-cli: " << error.what() << "\nTry 'quorvane-cli --help'.\n";
        return 2;
    } catch (const std::bad_alloc&) {
        std::cerr << "quorvane-cli: out of memory\n";
        return 1;
    } catch (const std::exception& error) {
        // FileError, and whatever else the library raises: its message, never a crash.
        std::cerr << "quorvane-cli: " << error.what() << '\n';
        return 1;
    } catch (...) {
        std::cerr << "quorvane-cli: stopped by an unknown error\n";
        return 1;
    }
}

int Run(const std::vector<std::string>& args) {
    return ExitStatusOf([&] { CarryOut(ParseArguments(args)); });
}

} // namespace quorvane::cli
