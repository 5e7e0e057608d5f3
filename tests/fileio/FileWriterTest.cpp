// The file writer through the table of write targets (tests/fileio/WriteCases.h), as root and
// as a user, each write in a child process of this program that drops to nobody or runs under
// a file-size limit as the row wants; then what the table does not hold: a FIFO with a reader,
// an ACL, and a temporary file that cannot be made.
//
//   fileio_tests --write-child PATH [--no-descriptors]   writes NewBytes(), prints the error
#include "fileio/FileWriter.h"
#include "fileio/FileError.h"

#include "tests/fileio/WriteCases.h"
#include "tests/support/Child.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace quorvane::test {

namespace {

namespace fs = std::filesystem;

// The child's write. With --no-descriptors the write may open no file: the soft limit on
// descriptors is the lowest free one, until the write ends (the sanitizers need descriptors of
// their own afterwards).
int WriteChild(int argc, char** argv) {
    rlimit files{};
    const bool noDescriptors = argc > 3 && std::strcmp(argv[3], "--no-descriptors") == 0;
    if (noDescriptors) {
        if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
            return 3;
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        const rlimit none{rlim_t(lowestFree), files.rlim_max};
        if (lowestFree < 0 || ::setrlimit(RLIMIT_NOFILE, &none) != 0)
            return 3;
    }
    std::string message;
    try {
        WriteFile(argv[2], NewBytes());
    } catch (const FileError& error) {
        if (noDescriptors && ::setrlimit(RLIMIT_NOFILE, &files) != 0)
            return 3;
        message = error.what();
    }
    std::fputs(message.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

TChildResult WriteInChild(const fs::path& path, bool asNobody, rlim_t fileSizeLimit,
                          bool noDescriptors = false) {
    TChildRun run;
    run.Args = {RunnableByAnyUser(fs::read_symlink("/proc/self/exe")).string(), "--write-child",
                path.string()};
    if (noDescriptors)
        run.Args.push_back("--no-descriptors");
    run.AsNobody = asNobody;
    run.FileSizeLimit = fileSizeLimit;
    return RunChild(run);
}

class WriteTable : public testing::TestWithParam<TWriteRun> {};

TEST_P(WriteTable, EndsAsTheRowSays) {
    const TWriteScene scene(GetParam());
    if (!scene.Skip().empty())
        GTEST_SKIP() << scene.Skip();
    const TChildResult result = WriteInChild(scene.Path(), scene.AsNobody(), scene.FileSizeLimit());
    ASSERT_EQ(result.ExitCode, 0) << Describe(result);
    EXPECT_EQ(scene.Problems(result.Out, NewBytes()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(, WriteTable, testing::ValuesIn(WriteRuns()),
                         [](const auto& case_) { return NameOf(case_.param); });

TEST(FileWriter, AFifoWithAReaderGetsTheBytesAndStaysAFifo) {
    TScratchDir dir;
    const fs::path fifo = dir / "frame.asm";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    WriteFile(fifo.string(), "through the pipe\r\n");
    char got[64] = {};
    const ssize_t size = ::read(reader, got, sizeof got);
    ::close(reader);
    EXPECT_EQ(std::string(got, size > 0 ? std::size_t(size) : 0), "through the pipe\r\n");
    struct stat status {};
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// The header that the frame is made from, reached by any name: the write is refused before it
// touches anything. Another file, or a name in the list that names nothing, is written.
struct TKeepRow {
    std::string Name;
    std::string Target; // in the scratch folder, beside h.inc and its names
    std::vector<std::string> Keep;
    bool Refused;
};

void PrintTo(const TKeepRow& row, std::ostream* out) {
    *out << row.Name;
}

class KeptFile : public testing::TestWithParam<TKeepRow> {};

TEST_P(KeptFile, IsNeverWrittenOver) {
    const TKeepRow& row = GetParam();
    TScratchDir dir;
    WriteBytes(dir / "h.inc", ".device ATmega8\n");
    WriteBytes(dir / "other.asm", "old\r\n");
    fs::create_symlink(dir / "h.inc", dir / "link.inc");
    fs::create_hard_link(dir / "h.inc", dir / "hard.inc");
    std::vector<std::string> keep;
    for (const std::string& name : row.Keep)
        keep.push_back((dir / name).string());
    const std::string target = (dir / row.Target).string();
    try {
        WriteFile(target, "frame\r\n", keep);
        EXPECT_FALSE(row.Refused) << "written";
    } catch (const FileError& error) {
        EXPECT_TRUE(row.Refused) << error.what();
        EXPECT_EQ(std::string(error.what()),
                  "Cannot write \"" + target + "\": " + std::string(KeptFileReason));
    }
    EXPECT_EQ(ReadBytes(dir / "h.inc"), ".device ATmega8\n");
    EXPECT_EQ(ReadBytes(dir / "other.asm"),
              row.Refused || row.Target != "other.asm" ? "old\r\n" : "frame\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    , KeptFile,
    testing::Values(TKeepRow{"TheHeaderItself", "h.inc", {"h.inc"}, true},
                    TKeepRow{"ThroughALink", "link.inc", {"h.inc"}, true},
                    TKeepRow{"ThroughAHardLink", "hard.inc", {"h.inc"}, true},
                    TKeepRow{"KeptByItsLink", "h.inc", {"link.inc"}, true},
                    TKeepRow{"AnotherFile", "other.asm", {"h.inc"}, false},
                    TKeepRow{"AKeptNameThatNamesNothing", "other.asm", {"gone.inc"}, false}),
    [](const auto& case_) { return case_.param.Name; });

// A descriptor's name is written through that descriptor, as a shell tool writes its standard
// output: into a pipe, and at the end of a file that it appends to.
TEST(FileWriter, ADescriptorsNameIsWrittenThroughIt) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    WriteFile("/dev/fd/" + std::to_string(pipe[1]), "into the pipe\r\n");
    WriteFile("/proc/self/fd/" + std::to_string(pipe[1]), "again\r\n");
    ::close(pipe[1]);
    char got[64] = {};
    const ssize_t size = ::read(pipe[0], got, sizeof got);
    ::close(pipe[0]);
    EXPECT_EQ(std::string(got, size > 0 ? std::size_t(size) : 0), "into the pipe\r\nagain\r\n");

    TScratchDir dir;
    WriteBytes(dir / "log", "first\n");
    const int log = ::open((dir / "log").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(log, 0);
    WriteFile("/dev/fd/" + std::to_string(log), "second\n");
    ::close(log);
    EXPECT_EQ(ReadBytes(dir / "log"), "first\nsecond\n");

    try {
        WriteFile("/dev/fd/999", "x");
        ADD_FAILURE() << "no error for a descriptor that is not open";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open \"/dev/fd/999\": Bad file descriptor");
    }
}

// An access ACL granting one more user: rw for the owner and that user, r for the rest.
std::string AccessAcl(uid_t user) {
    std::string acl;
    auto put = [&acl](std::uint32_t value, int bytes) {
        for (int at = 0; at < bytes; ++at)
            acl += char((value >> (8 * at)) & 0xff);
    };
    put(2, 4); // the format's version
    const std::uint32_t none = 0xffffffff;
    const std::uint32_t entries[][3] = {
        {0x01, 6, none}, {0x02, 6, user}, {0x04, 4, none}, {0x10, 6, none}, {0x20, 4, none}};
    for (const auto& entry : entries) {
        put(entry[0], 2);
        put(entry[1], 2);
        put(entry[2], 4);
    }
    return acl;
}

TEST(FileWriter, AFileWithAnAclIsOverwrittenInPlaceAndKeepsIt) {
    TScratchDir dir;
    const fs::path path = dir / "frame.asm";
    WriteBytes(path, "old\r\n");
    const std::string acl = AccessAcl(::geteuid() + 1);
    if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    WriteFile(path.string(), "new\r\n");

    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "replaced by a file without the ACL";
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    std::string kept(acl.size() + 16, '\0');
    const ssize_t size =
        ::getxattr(path.c_str(), "system.posix_acl_access", kept.data(), kept.size());
    ASSERT_GE(size, 0) << std::strerror(errno);
    kept.resize(std::size_t(size));
    EXPECT_EQ(kept, acl);
}

// A replace whose temporary file cannot be made fails before it touches anything: the old
// file stays, and so does every other name in the folder, that of mkstemp's pattern too.
TEST(FileWriter, ATemporaryFileThatCannotBeMadeLeavesEverythingAsItWas) {
    TScratchDir dir;
    const fs::path path = dir / "frame.asm";
    WriteBytes(path, "old\r\n");
    WriteBytes(dir / ".frame.asm.XXXXXX", "someone's\r\n");

    // No descriptor to spare: the temporary file's open fails.
    const TChildResult result = WriteInChild(path, false, RLIM_INFINITY, true);

    ASSERT_EQ(result.ExitCode, 0) << Describe(result);
    EXPECT_EQ(result.Out, "Cannot write \"" + path.string() + "\": Too many open files");
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_EQ(ReadBytes(dir / ".frame.asm.XXXXXX"), "someone's\r\n");
    EXPECT_EQ(TScratchDir::Names(dir.Path()),
              (std::vector<std::string>{".frame.asm.XXXXXX", "frame.asm"}));
}

} // namespace

} // namespace quorvane::test

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--write-child") == 0)
        return quorvane::test::WriteChild(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
