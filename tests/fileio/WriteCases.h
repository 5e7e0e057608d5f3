// The targets of a write, in one table that every way of writing goes through: the file writer
// itself (tests/fileio), quorvane-cli -o and the window's "Write To File" (tests/badfiles).
//
// A row makes its target in a scratch folder and says what must come of a write there, as
// root and as a user other than root (nobody, when the tests run as root; the user running
// them otherwise). A runner builds the scene, writes the new bytes its own way, as the user
// and under the file-size limit that the scene names, and hands back the message it got; the
// scene then lists everything that is not as the row wants it: the message, the file's bytes,
// whether it was replaced or overwritten in place, its mode, owner, group and links, and
// anything left behind in the folder.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace quorvane::test {

class TScratchDir;

struct TIds {
    uid_t Uid;
    gid_t Gid;
};

enum class TOutcome {
    Created,   // a new file: the new bytes, 0666 less the umask, owned by the writer
    Replaced,  // a new file in the old one's place, with its mode, owner and group
    InPlace,   // the old file itself with the new bytes; mode, owner, group and links kept
    Unchanged, // an error, and the target as it was
};

struct TExpect {
    TOutcome Outcome;
    std::string Action; // "Cannot open" or "Cannot write"; empty for a write that succeeds
    std::string Reason;
    std::string Adds; // the name that a created file adds to the folder
};

struct TWriteCase {
    std::string Name;
    // Makes the target in `dir`, a folder of the writer's own; `other` is a user other than the
    // writer. Returns the path to write.
    std::filesystem::path (*Arrange)(const std::filesystem::path& dir, const TIds& writer,
                                     const TIds& other);
    bool NeedsOtherUser; // Arrange gives a file away: only a test run as root can
    rlim_t FileSizeLimit;
    TExpect AsRoot;
    TExpect AsUser;
};

const std::vector<TWriteCase>& WriteCases();

// Each row once as root and once as a user, named for a test list: "ReadOnlyFileAsUser".
struct TWriteRun {
    const TWriteCase* Row;
    bool AsRoot;
};
std::vector<TWriteRun> WriteRuns();
std::string NameOf(const TWriteRun& run);
void PrintTo(const TWriteRun& run, std::ostream* out);

// The bytes a runner without a frame of its own writes: more than the file-size limit of the
// rows that have one, in lines ended by CR LF.
const std::string& NewBytes();

// What a target and the scratch folder hold.
struct TLook {
    bool Exists = false;
    struct stat Status {}; // the file a link names, not the link
    std::string Content;
    std::string LinkText;           // empty unless the path is a symbolic link
    std::vector<std::string> Names; // everything in the scratch folder, relative, sorted
};

class TWriteScene {
public:
    explicit TWriteScene(const TWriteRun& run);
    TWriteScene(const TWriteScene&) = delete;
    TWriteScene& operator=(const TWriteScene&) = delete;
    ~TWriteScene();

    // Why this test run cannot write as the row wants (as root, or give a file away, when it
    // is not root); empty when it can, and only then is the target made.
    const std::string& Skip() const { return skip_; }
    const std::filesystem::path& Path() const { return path_; }
    // The write must run in a child process that drops to nobody.
    bool AsNobody() const { return asNobody_; }
    rlim_t FileSizeLimit() const { return row_.FileSizeLimit; }

    // After the write of `bytes`, which reported `message` ("" for none): every fault found.
    std::vector<std::string> Problems(const std::string& message, const std::string& bytes) const;

private:
    const TWriteCase& row_;
    const TExpect& expect_;
    std::string skip_;
    bool asNobody_ = false;
    TIds writer_{};
    std::unique_ptr<TScratchDir> scratch_;
    std::filesystem::path path_;
    TLook before_;
};

} // namespace quorvane::test
