// One file of a run on its way to its place: what WriteFiles asks of each platform's writer, so
// that a run's files are put in place together, or not at all.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// What each platform's writer makes of one file of a run before any is put in place.
class TStagedFile {
public:
    virtual ~TStagedFile() = default; // removes what it made and did not put in place
    // Puts the file in place; raises FileError. After a failure, Restore still applies.
    virtual void Commit() = 0;
    // Puts the old file back after Commit, or after a Commit that failed part-way: empty when it
    // did, what is left of it where it could not ("its old bytes are in …"), and nothing where
    // nothing was touched or a stream's own failure says all.
    virtual std::optional<std::string> Restore() noexcept = 0;
    // Every file of the run is in place: what kept the old one goes.
    virtual void Finish() noexcept {}
};

// What both platforms' staged files say of what a failed run left, in the same words.
namespace staged_words {
inline constexpr const char* StreamWritten =
    "its bytes went out, and a stream cannot take them back";
inline constexpr const char* MadeMeanwhile = "another program made the file meanwhile";
inline constexpr const char* NotRemoved = "the new file could not be removed: ";
inline constexpr const char* Incomplete = "it was overwritten in place and is incomplete";
inline std::string OldBytesIn(const std::string& backup) {
    return "its old bytes are in \"" + backup + "\"";
}
} // namespace staged_words

// One platform's staging of a file, with the checks of WriteFile; raises FileError.
std::unique_ptr<TStagedFile> StageFile(const std::string& path, std::string_view bytes,
                                       const std::vector<std::string>& keep);

} // namespace quorvane
