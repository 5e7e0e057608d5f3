#include "cli/Run.h"

#include "cli/Project.h"
#include "cli/Sources.h"
#include "cli/StandardOutput.h"
#include "device/DeviceTypes.h"
#include "device/Text.h"
#include "fileio/FileWriter.h"
#include "generate/Frame.h"
#include "generate/FrameNotes.h"
#include "header/GnuDefinitions.h"
#include "header/GnuDefinitionsFile.h"
#include "header/HeaderDevice.h"

#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <utility>

namespace quorvane::cli {

namespace {

void WriteNotes(const std::vector<std::string>& notes) {
    for (const std::string& note : notes)
        std::cerr << "quorvane-cli: " << note << '\n';
}

std::string TypeList(const std::string& prefix) {
    std::string list;
    for (const std::string& name : SelectAvrTypes(prefix))
        list += name + '\n';
    return list;
}

// The name of the last header source where it has no file name of its own, as standard input
// has none; empty for any other.
std::string UnnamedLastSource(const TCliOptions& options) {
    if (options.Sources.empty() || !HasNoFileName(options.Sources.back()))
        return {};
    const THeaderSource& last = options.Sources.back();
    return last.Kind == THeaderSource::TKind::StandardInput ? "standard input" : last.Value;
}

// The frame's own file name, which a GNU frame's build command names.
std::string SourceNameOf(const TCliOptions& options) {
    if (options.OutputPath.empty())
        return std::string(DefaultGnuSourceName);
    return FileNamePart(options.OutputPath);
}

TFrame FrameOf(const THeader& header, const TCliOptions& options) {
    return MakeFrame(DeviceOf(header), options.Frame, SourceNameOf(options));
}

std::string GnuDefinitionsNeed(const TFrame& frame, const THeader& header) {
    return "the frame includes " + frame.Gnu->DefinitionsFile + ", the definitions of " +
           header.FileName + " in GNU form";
}

// The header's definitions in GNU form, which a GNU frame for a device that avr-libc lacks
// includes, as the file to write beside it; nothing for any other frame, and nothing but a note
// for a header from standard input, which cannot give them a second time.
std::optional<TProjectFile> GnuDefinitionsOf(const TFrame& frame, const THeader& header,
                                             const TCliOptions& options, TNotes& notes) {
    if (!frame.Gnu || frame.Gnu->AvrLibc)
        return std::nullopt;
    const std::string source = LastHeaderPath(options);
    if (source.empty()) {
        notes.push_back(GnuDefinitionsNeed(frame, header) +
                        ", which standard input cannot give a second time: give --header FILE "
                        "to write it beside the frame");
        return std::nullopt;
    }
    return TProjectFile{
        frame.Gnu->DefinitionsFile,
        GnuHeaderFileText(header.FileName, ReadGnuDefinitions(source, TFileKinds::AnyReadable))};
}

// With -o the definitions are written beside the frame; on standard output a note says what
// the frame needs and how to get it.
TNotes WriteGnuDefinitions(const TFrame& frame, const THeader& header, const TCliOptions& options) {
    if (!frame.Gnu || frame.Gnu->AvrLibc)
        return {};
    if (options.OutputPath.empty())
        return {GnuDefinitionsNeed(frame, header) + ": give -o DIR/" +
                std::string(DefaultGnuSourceName) + " to write it beside the frame"};
    TNotes notes;
    if (const auto file = GnuDefinitionsOf(frame, header, options, notes))
        WriteFile((std::filesystem::path(options.OutputPath).parent_path() / file->Name).string(),
                  file->Text, HeaderPathsOf(options));
    return notes;
}

// The project folder: the frame, its Makefile, and the definitions that a GNU frame needs.
TNotes WriteProjectOf(const TFrame& frame, const THeader& header, const TCliOptions& options) {
    TNotes notes;
    std::vector<TProjectFile> beside;
    if (auto file = GnuDefinitionsOf(frame, header, options, notes))
        beside.push_back(std::move(*file));
    WriteProject(options.ProjectDir, frame.FileText(),
                 {header.DeviceName, frame.Plan.Core, IncludeFolderOf(options, header), frame.Gnu},
                 options.Force, beside, HeaderPathsOf(options));
    return notes;
}

void WriteFrame(const TCliOptions& options) {
    // Without a header the frame would include none; the defaults alone make no program.
    if (options.Sources.empty())
        throw UsageError("give --header FILE or --device NAME");
    const THeader header = ReadSources(options);
    const TFrame frame = FrameOf(header, options);
    const std::string text = frame.FileText();
    TNotes gnuNotes;
    if (!options.ProjectDir.empty()) {
        gnuNotes = WriteProjectOf(frame, header, options);
    } else {
        if (options.OutputPath.empty())
            WriteStandardOutput(text);
        else
            WriteFile(options.OutputPath, text, HeaderPathsOf(options));
        gnuNotes = WriteGnuDefinitions(frame, header, options);
    }
    if (options.Quiet)
        return;
    if (const std::string unnamed = UnnamedLastSource(options); !unnamed.empty())
        WriteNotes(StandardInputNotes(DeviceOf(header), unnamed));
    WriteNotes(frame.Notes);
    WriteNotes(gnuNotes);
}

// What the options ask for. Every text goes out through the writers that notice a failed
// standard output, the help and the lists too.
void CarryOut(const TCliOptions& options) {
    if (options.ShowHelp)
        WriteStandardOutput(HelpText());
    else if (options.ShowVersion)
        WriteStandardOutput(VersionText());
    else if (options.ListTypes)
        WriteStandardOutput(TypeList(options.ListFamily));
    else
        WriteFrame(options);
}

} // namespace

std::string VersionText() {
    return std::string("quorvane-cli ") + QUORVANE_VERSION +
           "\nCopyright (C) 2026 The Quorvane developers\n"
           "License MIT: the terms are in /usr/share/doc/quorvane/copyright.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string MakeFrameText(const THeader& header, const TCliOptions& options) {
    return FrameOf(header, options).FileText();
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
