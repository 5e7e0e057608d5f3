#include "cli/Sources.h"

#include "cli/PathText.h"
#include "device/DeviceTypes.h"
#include "device/Text.h"
#include "fileio/FileError.h"
#include "header/HeaderScanner.h"

#include <cstdio>
#include <filesystem>
#include <optional>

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
        if (UpperAscii(TextOf(it->path().filename())) == upperName && IsFile(it->path()))
            return TextOf(it->path());
    }
    return {};
}

// The type box's pick: look the name up, then find the type's header.
std::string DeviceHeaderPath(const std::string& name, const std::vector<std::string>& dirs) {
    const std::optional<TTypeRow> type = FindAvrType(UpperAscii(name));
    if (!type)
        throw UsageError("unknown device type \"" + name + "\" (see --list-types)");
    return FindHeaderFile(HeaderFileNameOf(*type), dirs);
}

THeader ReadStandardInput() {
    THeader header = ReadHeaderStream(stdin, "standard input", "");
    header.FileName = StandardInputFileName(header);
    return header;
}

bool IsDescriptorName(const std::string& path) {
    return path == "/dev/stdin" || path.rfind("/dev/fd/", 0) == 0 ||
           path.rfind("/proc/self/fd/", 0) == 0;
}

THeader Read(const THeaderSource& source, const std::vector<std::string>& dirs) {
    switch (source.Kind) {
    case THeaderSource::TKind::Device:
        return ReadHeaderFile(DeviceHeaderPath(source.Value, dirs), TFileKinds::AnyReadable);
    case THeaderSource::TKind::StandardInput:
        return ReadStandardInput();
    case THeaderSource::TKind::File:
        break;
    }
    THeader header = ReadHeaderFile(source.Value, TFileKinds::AnyReadable);
    if (HasNoFileName(source))
        header.FileName = StandardInputFileName(header);
    return header;
}

} // namespace

THeader ReadSources(const TCliOptions& options) {
    THeader header;
    for (const THeaderSource& source : options.Sources)
        header = Read(source, options.IncludeDirs);
    return header;
}

std::string IncludeFolderOf(const TCliOptions& options, const THeader& header) {
    const THeaderSource& last = options.Sources.back();
    std::string path = last.Value;
    if (last.Kind == THeaderSource::TKind::Device) {
        path = DeviceHeaderPath(last.Value, options.IncludeDirs);
    } else if (HasNoFileName(last)) {
        try {
            path = FindHeaderFile(header.FileName, options.IncludeDirs);
        } catch (const FileError&) {
            if (options.IncludeDirs.empty())
                return TextOf(fs::current_path());
            return TextOf(fs::weakly_canonical(fs::absolute(PathOf(options.IncludeDirs.front()))));
        }
    }
    return TextOf(fs::weakly_canonical(fs::absolute(PathOf(path))).parent_path());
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
            paths.push_back(DeviceHeaderPath(source.Value, options.IncludeDirs));
            break;
        case THeaderSource::TKind::StandardInput:
            paths.push_back("/dev/stdin");
            break;
        }
    }
    return paths;
}

std::string LastHeaderPath(const TCliOptions& options) {
    if (options.Sources.empty() || HasNoFileName(options.Sources.back()))
        return {};
    const THeaderSource& last = options.Sources.back();
    if (last.Kind == THeaderSource::TKind::Device)
        return DeviceHeaderPath(last.Value, options.IncludeDirs);
    return last.Value;
}

std::string FindHeaderFile(const std::string& fileName, const std::vector<std::string>& dirs) {
    for (const std::string& dir : dirs) {
        if (const fs::path path = PathOf(dir) / PathOf(fileName); IsFile(path))
            return TextOf(path);
    }
    for (const std::string& dir : dirs) {
        if (std::string path = FindCaseInsensitive(PathOf(dir), UpperAscii(fileName));
            !path.empty())
            return path;
    }
    std::string searched;
    for (const std::string& dir : dirs)
        searched += (searched.empty() ? "" : ", ") + dir;
    throw FileError("Cannot find", fileName, "not in " + searched);
}

std::string StandardInputFileName(const THeader& header) {
    if (header.DeviceName.empty())
        throw FileError("Cannot use", "standard input",
                        "it has no .DEVICE line, which names the header that the frame includes");
    if (const std::optional<TTypeRow> type = FindAvrType(header.DeviceName))
        return HeaderFileNameOf(*type);
    std::string name = header.DeviceName;
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return name + "def.inc";
}

} // namespace quorvane::cli
