#include "cli/Run.h"

#include "avrlibc/AvraDevices.h"
#include "cli/Project.h"
#include "cli/Sources.h"
#include "cli/StandardOutput.h"
#include "device/DeviceTypes.h"
#include "device/Text.h"
#include "fileio/FileWriter.h"
#include "generate/Frame.h"
#include "generate/FrameNotes.h"
#include "generate/InitPlan.h"
#include "source/Companion.h"
#include "source/DeviceList.h"
#include "source/IncludedNames.h"
#include "source/RegisterName.h"

#include <algorithm>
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
    if (options.OutputPath.empty() || IsStreamTarget(options.OutputPath))
        return std::string(DefaultGnuSourceName);
    return FileNamePart(options.OutputPath);
}

// The frame, or a usage error for an init routine that the device cannot carry out.
TFrame FrameOf(const TSourcedDevice& read, const TCliOptions& options) {
    const TDevice device = DeviceOfIncludedHeader(read, options.Frame);
    if (const std::optional<std::string> refusal =
            InitRefusal(device, options.Frame.Init, options.Frame.UsesInterrupts))
        throw UsageError(*refusal);
    return MakeFrame(device, options.Frame, SourceNameOf(options));
}

// What the frame's companion is, for a note that it is missing.
std::string CompanionNeed(const TFrame& frame, const TSourcedDevice& read,
                          const std::string& name) {
    if (frame.Gnu)
        return "the frame includes " + name + ", the definitions of " + read.Device.HeaderFileName +
               " in GNU form";
    return "the frame includes " + name + ", the header that avr-libc's facts of " +
           read.Device.DisplayName + " give";
}

// The note for a companion that a header from standard input cannot give a second time.
std::string CompanionFromStandardInput(const TFrame& frame, const TSourcedDevice& read,
                                       const std::string& name) {
    return CompanionNeed(frame, read, name) +
           ", which standard input cannot give a second time: give --header FILE to write it "
           "beside the frame";
}

// A stream has no folder to write the companion beside the frame.
TNotes StreamCompanionNote(const TFrame& frame, const TSourcedDevice& read) {
    const std::string source = frame.Gnu ? std::string(DefaultGnuSourceName) : "main.asm";
    return {CompanionNeed(frame, read, *CompanionNameOf(frame, read)) + ": give -o DIR/" + source +
            " to write it beside the frame"};
}

// The name of a file beside the frame's; a name that is the frame's own is a usage error.
std::string BesideOutput(const TCliOptions& options, const std::string& name) {
    const std::string beside =
        (std::filesystem::path(options.OutputPath).parent_path() / name).string();
    if (IsSameFile(beside, options.OutputPath))
        throw UsageError("-o " + options.OutputPath + " names the file that the frame includes, " +
                         name + ": give the frame another name");
    return beside;
}

// Where the facts of a device that no include folder holds came from, and what avra makes of an
// avrasm frame for it.
TNotes SourceNotes(const TFrame& frame, const TSourcedDevice& read) {
    if (!read.AvrLibc)
        return {};
    const TDevice& device = read.Device;
    TNotes notes = {FolderList(read.SoughtFolders) + " holds no " + read.SoughtHeader +
                    ": the facts of " + device.DisplayName +
                    " come from avr-libc (avr-gcc -mmcu=" + device.Mmcu + ")"};
    if (!frame.Gnu && !AvraKnowsDevice(device.Name))
        notes.push_back("avra does not know the " + device.DisplayName +
                        ": it assembles the frame without checking the device's instructions "
                        "and memory; --syntax gnu builds it with avr-gcc");
    return notes;
}

// The frame with -o, and the companion beside it, written as one: a companion that cannot be
// written leaves the frame's file as it was. A stream (-, /dev/stdout, a pipe, /dev/null) has
// no folder to write a companion into: a note says what the frame needs and how to get it, and
// so for a header from standard input, which cannot give its definitions a second time.
TNotes WriteFrameAndCompanion(const TFrame& frame, const TSourcedDevice& read,
                              const TCliOptions& options) {
    const std::string text = frame.FileText();
    if (options.OutputPath.empty()) {
        WriteStandardOutput(text);
        return CompanionNameOf(frame, read) ? StreamCompanionNote(frame, read) : TNotes{};
    }
    std::vector<TOutputFile> files;
    TNotes notes;
    std::optional<TCompanionFile> file;
    if (const std::optional<std::string> name = CompanionNameOf(frame, read)) {
        if (IsStreamTarget(options.OutputPath))
            notes = StreamCompanionNote(frame, read);
        else if (file = CompanionOf(frame, read); !file)
            notes = {CompanionFromStandardInput(frame, read, *name)};
        else
            files.push_back({BesideOutput(options, file->Name), file->Text});
    }
    files.push_back({options.OutputPath, text});
    WriteFiles(files, HeaderPathsOf(options));
    return notes;
}

// The project folder: the frame, its Makefile, and the file that the frame includes beside it.
TNotes WriteProjectOf(const TFrame& frame, const TSourcedDevice& read, const TCliOptions& options) {
    TNotes notes;
    std::vector<TProjectFile> beside;
    if (const std::optional<std::string> name = CompanionNameOf(frame, read)) {
        if (const std::optional<TCompanionFile> file = CompanionOf(frame, read))
            beside.push_back({file->Name, file->Text});
        else
            notes.push_back(CompanionFromStandardInput(frame, read, *name));
    }
    const std::string include = IncludeFolderOf(options, read, options.ProjectDir);
    // A header from standard input lies in no folder that the tool knows: the Makefile names the
    // include folder, which may not hold it.
    if (!read.AvrLibc && !frame.Gnu && !UnnamedLastSource(options).empty() &&
        FindHeaderFile(read.Device.HeaderFileName, {include}).empty())
        notes.push_back("the Makefile looks for " + read.Device.HeaderFileName + " in " + include +
                        ", which does not hold it: give -I with the header's folder, or make "
                        "INCLUDE=FOLDER");
    const TProjectFacts facts = {
        read.Device.Name, read.Device.Core,        include,
        frame.Gnu,        read.Device.AvrdudePart, options.Frame.Init.ClockHz};
    WriteProject(options.ProjectDir, frame.FileText(), facts, options.Force, beside,
                 HeaderPathsOf(options));
    return notes;
}

void WriteFrame(const TCliOptions& options) {
    // Without a header the frame would include none; the defaults alone make no program.
    if (options.Sources.empty())
        throw UsageError("give --header FILE or --device NAME");
    if (!IsIncludable(FileNamePart(options.OutputPath)))
        throw UsageError("the frame's file name \"" + FileNamePart(options.OutputPath) +
                         "\" holds a quote or a control character, which its build line cannot "
                         "name: give -o another name");
    const TSourcedDevice read = ReadSources(options);
    if (!IsIncludable(read.Device.HeaderFileName))
        throw UsageError("the header's file name \"" + read.Device.HeaderFileName +
                         "\" holds a quote or a control character, which no include line can "
                         "name: give the header another name");
    if (options.Frame.Syntax == TSyntax::Gnu) {
        if (const auto clash = GnuRegisterNameClash(options.Frame.RegisterName, read))
            throw UsageError("the register name cannot be the GNU frame's #define: " + *clash +
                             " (give --register-name another name)");
    }
    const TFrame frame = FrameOf(read, options);
    const TNotes companionNotes = options.ProjectDir.empty()
                                      ? WriteFrameAndCompanion(frame, read, options)
                                      : WriteProjectOf(frame, read, options);
    if (options.Quiet)
        return;
    if (const std::string unnamed = UnnamedLastSource(options); !unnamed.empty())
        WriteNotes(StandardInputNotes(read.Device, unnamed));
    WriteNotes(SourceNotes(frame, read));
    WriteNotes(FrameNotes(read.Device, options.Frame, ToolNoteWords));
    WriteNotes(companionNotes);
}

// Every device that a source describes; a note where avr-libc's cannot be listed.
void WriteDeviceList(const TCliOptions& options) {
    const TDeviceList list = ListDevices(options.IncludeDirs);
    std::string text;
    for (const TListedDevice& device : list.Devices)
        text += device.Name + '\t' + device.Source + '\n';
    WriteStandardOutput(text);
    if (!list.AvrLibcError.empty() && !options.Quiet)
        WriteNotes({"avr-libc's devices are not listed: " + list.AvrLibcError});
}

// What the options ask for. Every text goes out through the writers that notice a failed
// standard output, the help and the lists too.
void CarryOut(const TCliOptions& options) {
    if (options.ShowHelp)
        WriteStandardOutput(HelpText());
    else if (options.ShowVersion)
        WriteStandardOutput(VersionText());
    else if (options.ListDevices)
        WriteDeviceList(options);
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

std::string MakeFrameText(const TSourcedDevice& read, const TCliOptions& options) {
    return FrameOf(read, options).FileText();
}

int ExitStatusOf(const std::function<void()>& body) {
    // The handlers run from the narrowest type to the widest. UsageError is itself a
    // std::exception, so with that handler first a usage error would give 1 instead of 2.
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
    // The parse happens inside the lambda, since a UsageError raised outside it would escape
    // ExitStatusOf.
    return ExitStatusOf([&] { CarryOut(ParseArguments(args)); });
}

} // namespace quorvane::cli
