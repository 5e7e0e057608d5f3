/*
 * Checks that WriteFileReplacing puts exact bytes at a path and never leaves a half-written or
 * stray file behind. Each test works in a scratch folder that SetUp empties and TearDown removes,
 * then compares the contents and often the folder listing. Two tests fork a child: one reads the
 * far end of a pipe, the other does the writing under a file-size limit. Both children report back
 * through their exit status alone.
 */
#include "cli/FileWriter.h"

#include "fileio/FileError.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvane::cli {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileWriter : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. A folder left by an
        // earlier process with the same id is removed before use.
        dir_ = fs::temp_directory_path() / ("quorvane-writer-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Only the named files: no temporary file may be left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        // The directory iterator gives entries in no specified order, so they are sorted to make
        // the comparison stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(FileWriter, CreatesANewFileWithTheExactBytes) {
    // The CR LF pairs and the bytes above 0x7f would show any newline or character conversion.
    const std::string bytes("a\r\nb\x80\xff\r\n", 8);
    WriteFileReplacing((dir_ / "new.asm").string(), bytes);
    EXPECT_EQ(ReadAll(dir_ / "new.asm"), bytes);
    EXPECT_EQ(Names(), std::vector<std::string>{"new.asm"});
}

TEST_F(FileWriter, ReplacesAnExistingFileKeepingItsPermissions) {
    // The unnamed stream closes at the end of the statement, so the old content is on disk before
    // the write. It is longer than the new text so that a leftover tail would show.
    std::ofstream(dir_ / "old.asm") << "a much longer old content than the new one";
    fs::permissions(dir_ / "old.asm", fs::perms(0640));
    WriteFileReplacing((dir_ / "old.asm").string(), "new\r\n");
    EXPECT_EQ(ReadAll(dir_ / "old.asm"), "new\r\n");
    EXPECT_EQ(fs::status(dir_ / "old.asm").permissions(), fs::perms(0640));
    EXPECT_EQ(Names(), std::vector<std::string>{"old.asm"});
}

TEST_F(FileWriter, ASymbolicLinkStaysALink) {
    std::ofstream(dir_ / "real.asm") << "old";
    // The link's target is relative and resolves from the link's own folder, not from the working
    // directory.
    fs::create_symlink("real.asm", dir_ / "link.asm");
    WriteFileReplacing((dir_ / "link.asm").string(), "new");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.asm"));
    EXPECT_EQ(ReadAll(dir_ / "real.asm"), "new");
}

TEST_F(FileWriter, APipeIsWrittenDirectlyAndNotReplaced) {
    const fs::path fifo = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for writing blocks until someone opens it for reading, so a second process
    // has to read. The child leaves with _exit, which keeps it from running TearDown on the shared
    // folder.
    const pid_t reader = ::fork();
    if (reader == 0) {
        std::ifstream in(fifo, std::ios::binary);
        std::stringstream got;
        got << in.rdbuf();
        ::_exit(got.str() == "frame\r\n" ? 0 : 3);
    }
    WriteFileReplacing(fifo.string(), "frame\r\n");
    int status = 0;
    ::waitpid(reader, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(FileWriter, AMissingFolderIsAnErrorNamingTheFile) {
    const std::string path = (dir_ / "none" / "x.asm").string();
    try {
        WriteFileReplacing(path, "x");
        FAIL() << "written";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot write \"" + path + "\": No such file or directory");
    }
}

// A child process under a file-size limit stands in for a disk that fills up part-way.
TEST_F(FileWriter, AWriteThatFailsPartWayLeavesTheOldFile) {
    const fs::path target = dir_ / "kept.asm";
    std::ofstream(target) << "old content";
    const pid_t child = ::fork();
    if (child == 0) {
        // By default SIGXFSZ kills the process. With it ignored, the write that passes the limit
        // fails with EFBIG, whose text is "File too large".
        std::signal(SIGXFSZ, SIG_IGN);
        // Of the 100000 bytes at most 4096 fit in a file. The limit is set in the child because it
        // would otherwise hold for the later tests too.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            WriteFileReplacing(target.string(), std::string(100000, 'x'));
        } catch (const FileError& error) {
            const std::string expected = "Cannot write \"" + target.string() + "\": File too large";
            ::_exit(std::string(error.what()) == expected ? 0 : 4);
        }
        ::_exit(5);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // WEXITSTATUS means something only after a normal exit. Status 0 is the expected message, 4
    // another message and 5 a write that reported no error.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(target), "old content");
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.asm"});
}

} // namespace
} // namespace quorvane::cli
