#include "fileio/FileError.h"
#include "fileio/FileWriter.h"
#include "fileio/StagedFile.h"

namespace quorvane {

namespace {

void RefuseOneFileTwice(const std::vector<TOutputFile>& files) {
    for (std::size_t later = 1; later < files.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (IsSameFile(files[earlier].Path, files[later].Path))
                throw FileError("Cannot write", files[later].Path,
                                "it is also \"" + files[earlier].Path +
                                    "\", which this run writes too");
        }
    }
}

// The files put in place so far, and the one that failed, back as they were, the last first;
// what the message adds about them.
std::string PutBack(std::vector<std::unique_ptr<TStagedFile>>& staged, std::size_t failed,
                    const std::vector<TOutputFile>& files) {
    std::string left;
    bool putBack = false;
    for (std::size_t index = failed + 1; index-- > 0;) {
        const std::optional<std::string> what = staged[index]->Restore();
        putBack = putBack || what;
        if (!what || what->empty())
            continue;
        left += (left.empty() ? "; not as it was: \"" : ", \"") + files[index].Path + "\" (" +
                *what + ")";
    }
    if (!left.empty() || !putBack)
        return left;
    return files.size() == 1 ? "; the file is as it was" : "; every file is as it was";
}

} // namespace

void WriteFiles(const std::vector<TOutputFile>& files, const std::vector<std::string>& keep) {
    RefuseOneFileTwice(files);
    // A failure here leaves every target untouched; what was staged is removed on the way out.
    std::vector<std::unique_ptr<TStagedFile>> staged;
    for (const TOutputFile& file : files)
        staged.push_back(StageFile(file.Path, file.Bytes, keep));
    for (std::size_t index = 0; index < staged.size(); ++index) {
        try {
            staged[index]->Commit();
        } catch (const FileError& error) {
            throw FileError::Continued(error, PutBack(staged, index, files));
        }
    }
    for (const std::unique_ptr<TStagedFile>& file : staged)
        file->Finish();
}

void WriteFile(const std::string& path, std::string_view bytes,
               const std::vector<std::string>& keep) {
    WriteFiles({{path, bytes}}, keep);
}

} // namespace quorvane
