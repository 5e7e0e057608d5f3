// The one way the tests run a program as a child process: the way a user's shell would, with
// the twists that file failures need: another user (permission bits mean nothing to root), a
// file-size limit with SIGXFSZ ignored (a write that fails part-way), standard output sent to a
// given file. What the child printed, how it ended and its peak memory come back. A test
// program that runs itself in a child mode (tests/ui/TestMain.h) goes through here too.
#pragma once

#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace quorvane::test {

struct TChildRun {
    std::vector<std::string> Args; // Args[0] is the program's path
    bool AsNobody = false;         // as root, drop to nobody/nogroup; as another user, run as is
    rlim_t FileSizeLimit = RLIM_INFINITY;
    std::filesystem::path StdoutFile; // empty: captured
    std::filesystem::path StdinFile;  // empty: /dev/null
};

struct TChildResult {
    int ExitCode = -1; // -1 when a signal ended the child
    int Signal = 0;
    std::string Out; // empty when StdoutFile was given
    std::string Err;
    long PeakRssKiB = 0;
};

TChildResult RunChild(const TChildRun& run);

// A copy of `program` that every user may run, whatever the permissions of the folders above
// it: the program for a run with AsNobody. Made once for each program, removed at exit.
const std::filesystem::path& RunnableByAnyUser(const std::filesystem::path& program);

// "exit 1" or "signal 6", for failure messages.
std::string Describe(const TChildResult& result);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// A fresh folder that every user may enter, removed with everything in it at the end.
class TScratchDir {
public:
    TScratchDir();
    ~TScratchDir();
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // The names in `dir`, sorted, hidden ones included.
    static std::vector<std::string> Names(const std::filesystem::path& dir);

private:
    std::filesystem::path path_;
};

} // namespace quorvane::test
