#include "cli/Project.h"

#include "cli/PathText.h"
#include "fileio/FileError.h"
#include "fileio/FileWriter.h"

#include <filesystem>
#include <system_error>

namespace quorvane::cli {

namespace {

namespace fs = std::filesystem;

// A link that dangles is there too: writing would create its target.
bool IsThere(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory)
        throw FileError("Cannot open", TextOf(path), error.message());
    return fs::exists(status);
}

void MakeFolder(const fs::path& dir) {
    std::error_code error;
    if (fs::is_directory(dir, error))
        return;
    if (fs::exists(dir, error))
        throw FileError("Cannot use", TextOf(dir), "not a folder");
    if (!fs::create_directories(dir, error) && error)
        throw FileError("Cannot create", TextOf(dir), error.message());
}

} // namespace

void WriteProject(const std::string& dir, const std::string& frameText, const TProjectFacts& facts,
                  bool force) {
    // Made first, so that nothing is written for a device whose Makefile cannot be.
    const std::string makefile = LinesToLfText(BuildProjectMakefile(facts));
    const fs::path source = PathOf(dir) / ProjectSourceName;
    const fs::path make = PathOf(dir) / ProjectMakefileName;
    if (!force) {
        for (const fs::path& file : {source, make}) {
            if (IsThere(file))
                throw FileError("Cannot write", TextOf(file),
                                "the file exists (--force replaces it)");
        }
    }
    MakeFolder(PathOf(dir));
    WriteFile(TextOf(source), frameText);
    WriteFile(TextOf(make), makefile);
}

} // namespace quorvane::cli
