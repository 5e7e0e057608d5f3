#include "cli/Project.h"

#include "fileio/FileError.h"
#include "fileio/FileWriter.h"
#include "fileio/PathText.h"
#include "generate/Frame.h"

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
                  bool force, const std::vector<TProjectFile>& beside,
                  const std::vector<std::string>& keep) {
    // The frame goes in last: it never stands without the files that it needs. The files go in
    // as one, so that a failed run leaves no file that the next run would refuse to replace.
    std::vector<TProjectFile> files = beside;
    files.push_back({ProjectMakefileName, FileTextOf(BuildProjectMakefile(facts), "\n")});
    files.push_back({ProjectSourceOf(facts), frameText});
    if (!force) {
        for (const TProjectFile& file : files) {
            if (const fs::path path = PathOf(dir) / PathOf(file.Name); IsThere(path))
                throw FileError("Cannot write", TextOf(path),
                                "the file exists (--force replaces it)");
        }
    }
    MakeFolder(PathOf(dir));
    std::vector<TOutputFile> outputs;
    for (const TProjectFile& file : files)
        outputs.push_back({TextOf(PathOf(dir) / PathOf(file.Name)), file.Text});
    WriteFiles(outputs, keep);
}

} // namespace quorvane::cli
