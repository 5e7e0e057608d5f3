#include "cli/Run.h"

#include "cli/StandardOutput.h"
#include "cli/FrameNotes.h"
#include "device/IntU.h"
#include "device/Text.h"
#include "fileio/FileError.h"
#include "fileio/FileWriter.h"
#include "generate/SourceFrame.h"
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

// The type box's pick: look the name up, then read the type's header.
THeader PickDevice(const std::string& name, const std::vector<std::string>& dirs) {
    const std::optional<TAvr> type = FindAvrType(UpperAscii(name));
    if (!type)
        throw UsageError("unknown device type \"" + name + "\" (see --list-types)");
    return ReadHeaderFile(FindHeaderFile(HeaderFileNameOf(*type), dirs), TFileKinds::AnyReadable);
}

void WriteNotes(const std::vector<std::string>& notes) {
    for (const std::string& note : notes)
        std::cerr << "quorvane-cli: " << note << '\n';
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
        const THeader header = ReadSources(options);
        const std::string text = MakeFrameText(header, options);
        if (options.OutputPath.empty())
            WriteStandardOutput(text);
        else
            WriteFile(options.OutputPath, text);
        // Notes about a header; without one, the frame is the defaults' and there is nothing
        // to compare.
        if (!options.Quiet && !options.Sources.empty()) {
            const std::optional<TAvr> type = FindAvrType(header.DeviceName);
            WriteNotes(VectorNotes(header, type, options.Frame));
            WriteNotes(PinNotes(header, options.Frame.OutputPins));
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

THeader ReadSources(const TCliOptions& options) {
    THeader header;
    for (const THeaderSource& source : options.Sources) {
        header = source.Kind == THeaderSource::TKind::Device
                     ? PickDevice(source.Value, options.IncludeDirs)
                     : ReadHeaderFile(source.Value, TFileKinds::AnyReadable);
    }
    return header;
}

std::string MakeFrameText(const THeader& header, const TCliOptions& options) {
    return LinesToCrLfText(
        BuildSourceFrame(header, FindAvrType(header.DeviceName), options.Frame));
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
