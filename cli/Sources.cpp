#include "cli/Sources.h"

#include "device/DeviceTypes.h"
#include "device/Text.h"
#include "fileio/FileError.h"
#include "fileio/PathText.h"
#include "header/HeaderDevice.h"
#include "header/HeaderScanner.h"

#include <cstdio>
#include <filesystem>
#include <optional>

namespace quorvane::cli {

namespace {

namespace fs = std::filesystem;

// The device as the type box picks it: its header from the include folders, else avr-libc's
// facts. A name that no source knows is a wrong command line.
TSourcedDevice ReadDevice(const std::string& name, const std::vector<std::string>& dirs) {
    try {
        return FindDevice(name, dirs);
    } catch (const UnknownDevice& error) {
        throw UsageError(error.what());
    }
}

// A header with no file name of its own: the frame includes the name that its device gives.
TSourcedDevice ReadUnnamed(THeader header, const std::string& path) {
    header.FileName = StandardInputFileName(header);
    TSourcedDevice read;
    read.Device = DeviceOf(header);
    read.HeaderPath = path;
    return read;
}

bool IsDescriptorName(const std::string& path) {
    return path == "/dev/stdin" || path.rfind("/dev/fd/", 0) == 0 ||
           path.rfind("/proc/self/fd/", 0) == 0;
}

TSourcedDevice Read(const THeaderSource& source, const std::vector<std::string>& dirs) {
    switch (source.Kind) {
    case THeaderSource::TKind::Device:
        return ReadDevice(source.Value, dirs);
    case THeaderSource::TKind::StandardInput:
        return ReadUnnamed(ReadHeaderStream(stdin, "standard input", ""), "");
    case THeaderSource::TKind::File:
        break;
    }
    // A pipe or a descriptor cannot be read a second time for its definitions.
    if (HasNoFileName(source))
        return ReadUnnamed(ReadHeaderFile(source.Value, TFileKinds::AnyReadable), "");
    return ReadHeaderDevice(source.Value, TFileKinds::AnyReadable);
}

std::string AbsoluteFolderOf(const std::string& path) {
    return TextOf(fs::weakly_canonical(fs::absolute(PathOf(path))).parent_path());
}

} // namespace

TSourcedDevice ReadSources(const TCliOptions& options) {
    TSourcedDevice read;
    for (const THeaderSource& source : options.Sources)
        read = Read(source, options.IncludeDirs);
    return read;
}

std::string IncludeFolderOf(const TCliOptions& options, const TSourcedDevice& read,
                            const std::string& beside) {
    if (read.AvrLibc)
        return TextOf(fs::weakly_canonical(fs::absolute(PathOf(beside))));
    const THeaderSource& last = options.Sources.back();
    if (!read.HeaderPath.empty())
        return AbsoluteFolderOf(read.HeaderPath);
    if (HasNoFileName(last)) {
        if (const std::string path =
                FindHeaderFile(read.Device.HeaderFileName, options.IncludeDirs);
            !path.empty())
            return AbsoluteFolderOf(path);
        if (options.IncludeDirs.empty())
            return TextOf(fs::current_path());
        return TextOf(fs::weakly_canonical(fs::absolute(PathOf(options.IncludeDirs.front()))));
    }
    return AbsoluteFolderOf(last.Value);
}

bool HasNoFileName(const THeaderSource& source) {
    switch (source.Kind) {
    case THeaderSource::TKind::StandardInput:
        return true;
    case THeaderSource::TKind::Device:
        return false;
    case THeaderSource::TKind::File:
        break;
    }
    std::error_code error;
    const fs::file_status status = fs::status(source.Value, error);
    return IsDescriptorName(source.Value) ||
           (!error && fs::exists(status) && !fs::is_regular_file(status));
}

std::vector<std::string> HeaderPathsOf(const TCliOptions& options) {
    std::vector<std::string> paths;
    for (const THeaderSource& source : options.Sources) {
        switch (source.Kind) {
        case THeaderSource::TKind::File:
            paths.push_back(source.Value);
            break;
        case THeaderSource::TKind::Device:
            if (std::string path = FindDeviceHeader(source.Value, options.IncludeDirs);
                !path.empty())
                paths.push_back(std::move(path));
            break;
        case THeaderSource::TKind::StandardInput:
            paths.push_back("/dev/stdin");
            break;
        }
    }
    return paths;
}

std::string StandardInputFileName(const THeader& header) {
    if (header.DeviceName.empty())
        throw FileError("Cannot use", "standard input",
                        "it has no .DEVICE line, which names the header that the frame includes");
    if (const std::optional<TTypeRow> type = FindAvrType(header.DeviceName))
        return HeaderFileNameOf(*type);
    return LowerAscii(header.DeviceName) + "def.inc";
}

} // namespace quorvane::cli
