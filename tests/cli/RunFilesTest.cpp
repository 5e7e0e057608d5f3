// The runs that write several files (a GNU frame with the header's definitions beside it, a
// project folder with its Makefile), where something stops the run: every file that was there
// before keeps its bytes, and no file is left behind, so that the next run finds the folder as
// the user left it.
#include "tests/support/Child.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

const std::string Tn816 = std::string(QUORVANE_TEST_DATA) + "/avr8x-tn816.inc";
const std::string M8 = std::string(QUORVANE_AVRA_DIR) + "/m8def.inc";
const std::string Companion = "avr8x-tn816-gnu.inc";
const std::string OldFrame = "; my own program\n";
const std::string OldCompanion = "; my own definitions\n";

const fs::perms ReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// Writable by the user that a row runs as.
const fs::perms Writable =
    ReadOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// Every file under `dir`, by its name there, with its bytes.
std::map<std::string, std::string> FilesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_directory())
            files[fs::relative(entry.path(), dir).string()] =
                entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                                   : ReadBytes(entry.path());
    }
    return files;
}

// A small file system of its own, for a disk that fills up; unmounted on the way out.
class TSmallDisk {
public:
    explicit TSmallDisk(const fs::path& at) : at_(at) {
        fs::create_directory(at);
        mounted_ = ::mount("quorvane-test", at.c_str(), "tmpfs", 0, "size=1m,mode=0777") == 0;
    }
    ~TSmallDisk() {
        if (mounted_)
            ::umount(at_.c_str());
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return mounted_; }

    // Fills the disk until room for `bytes` is left, in whole blocks, and no more.
    void LeaveRoomFor(std::size_t bytes) const {
        struct statvfs disk {};
        ASSERT_EQ(::statvfs(at_.c_str(), &disk), 0);
        const std::size_t block = disk.f_frsize;
        const std::size_t keep = (bytes + block - 1) / block * block;
        const std::size_t free = disk.f_bavail * block;
        ASSERT_GT(free, keep);
        WriteBytes(at_ / "filler", std::string(free - keep, 'x'));
        ASSERT_EQ(::statvfs(at_.c_str(), &disk), 0);
        ASSERT_EQ(disk.f_bavail * block, keep) << "the filler took more than its bytes";
    }

private:
    fs::path at_;
    bool mounted_ = false;
};

class RunFiles : public ::testing::Test {
protected:
    TScratchDir dir_;

    TChildResult Tool(std::vector<std::string> args, bool asNobody = false) {
        args.insert(args.begin(),
                    asNobody ? RunnableByAnyUser(QUORVANE_CLI).string() : QUORVANE_CLI);
        TChildRun run;
        run.Args = args;
        run.AsNobody = asNobody;
        return RunChild(run);
    }

    // The size of a file that a run writes, from a run into a folder of its own.
    std::size_t SizeOfWritten(std::vector<std::string> args, const std::string& name) {
        const fs::path aside = dir_ / "aside";
        fs::create_directory(aside);
        for (std::string& arg : args) {
            if (arg == "@")
                arg = aside.string();
            if (arg == "@/main.S")
                arg = (aside / "main.S").string();
        }
        EXPECT_EQ(Tool(args).ExitCode, 0);
        return fs::file_size(aside / name);
    }
};

// Where a row sets its scene: the folder, the size of a file that a run writes (from a run
// into a folder of its own, "@" standing for that folder in the arguments), and the small disk.
struct TScene {
    fs::path Dir;
    std::function<std::size_t(std::vector<std::string>, const std::string&)> SizeOf;
    const TSmallDisk* Disk; // for a row on a small disk
};

// In a table: what a row finds in the folder, how the run is stopped, and what it must say.
struct TStoppedRun {
    const char* Name;
    bool AsNobody;  // a file's mode binds only a user other than root
    bool SmallDisk; // the folder is a small disk of its own
    // Makes the files in the scene's folder and gives the tool's arguments.
    std::function<std::vector<std::string>(const TScene& scene)> Arrange;
    int ExitCode;
    std::string Message;
};

std::vector<std::string> GnuFrameInto(const fs::path& dir, const std::string& header = Tn816) {
    return {"--syntax", "gnu", "--header", header, "-o", (dir / "main.S").string()};
}

void PrintTo(const TStoppedRun& row, std::ostream* out) {
    *out << row.Name;
}

class RunFilesTable : public RunFiles, public ::testing::WithParamInterface<TStoppedRun> {};

const std::vector<TStoppedRun>& StoppedRuns() {
    static const std::vector<TStoppedRun> rows = {
        {"ReadOnlyCompanion", true, false,
         [](const TScene& scene) {
             const fs::path& dir = scene.Dir;
             WriteBytes(dir / "main.S", OldFrame);
             WriteBytes(dir / Companion, OldCompanion);
             fs::permissions(dir / "main.S", Writable);
             fs::permissions(dir / Companion, ReadOnly);
             return GnuFrameInto(dir, (dir / "avr8x-tn816.inc").string());
         },
         1, Companion + "\": Permission denied"},
        {"ReadOnlyFrame", true, false,
         [](const TScene& scene) {
             const fs::path& dir = scene.Dir;
             WriteBytes(dir / "main.S", OldFrame);
             WriteBytes(dir / Companion, OldCompanion);
             fs::permissions(dir / Companion, Writable);
             fs::permissions(dir / "main.S", ReadOnly);
             return GnuFrameInto(dir, (dir / "avr8x-tn816.inc").string());
         },
         1, "main.S\": Permission denied"},
        // The companion fits on the disk, the frame after it does not.
        {"FullDiskAfterTheCompanion", false, true,
         [](const TScene& scene) {
             const fs::path& dir = scene.Dir;
             WriteBytes(dir / "main.S", OldFrame);
             WriteBytes(dir / Companion, "");
             scene.Disk->LeaveRoomFor(scene.SizeOf(GnuFrameInto("@"), Companion));
             return GnuFrameInto(dir);
         },
         1, "main.S\": No space left on device"},
        // The Makefile fits, the frame after it does not.
        {"FullDiskInAProject", false, true,
         [](const TScene& scene) {
             const fs::path& dir = scene.Dir;
             scene.Disk->LeaveRoomFor(scene.SizeOf({"--header", M8, "--project", "@"}, "Makefile"));
             return std::vector<std::string>{"--header", M8, "--project", (dir / "p").string()};
         },
         1, "main.asm\": No space left on device"},
        {"ProjectWhoseFrameIsTheHeader", false, false,
         [](const TScene& scene) {
             const fs::path& dir = scene.Dir;
             fs::create_directory(dir / "p");
             fs::copy_file(M8, dir / "p/main.asm");
             WriteBytes(dir / "p/Makefile", "# my own Makefile\n");
             return std::vector<std::string>{"--header", (dir / "p/main.asm").string(), "--project",
                                             (dir / "p").string(), "--force"};
         },
         1, "it is the header that the frame is made from"},
        {"ProjectWhoseMakefileIsTheHeader", false, false,
         [](const TScene& scene) {
             const fs::path& dir = scene.Dir;
             fs::create_directory(dir / "p");
             fs::copy_file(M8, dir / "p/Makefile");
             WriteBytes(dir / "p/main.asm", OldFrame);
             return std::vector<std::string>{"--header", (dir / "p/Makefile").string(), "--project",
                                             (dir / "p").string(), "--force"};
         },
         1, "it is the header that the frame is made from"},
        // The frame's name is a second name of its companion's file, by a link of either kind.
        {"FrameHardLinkedToItsCompanion", false, false,
         [](const TScene& scene) {
             const fs::path& dir = scene.Dir;
             WriteBytes(dir / Companion, OldCompanion);
             fs::create_hard_link(dir / Companion, dir / "main.S");
             return GnuFrameInto(dir);
         },
         2, "names the file that the frame includes, " + Companion},
        {"FrameLinkedToItsCompanion", false, false,
         [](const TScene& scene) {
             const fs::path& dir = scene.Dir;
             WriteBytes(dir / Companion, OldCompanion);
             fs::create_symlink(Companion, dir / "main.S");
             return GnuFrameInto(dir);
         },
         2, "names the file that the frame includes, " + Companion},
    };
    return rows;
}

TEST_P(RunFilesTable, LeavesEveryFileAsItWas) {
    const TStoppedRun& row = GetParam();
    if (row.AsNobody && ::geteuid() != 0 && ::access("/", W_OK) == 0)
        GTEST_SKIP() << "needs a user that a file's mode binds";
    const fs::path folder = dir_ / "run";
    std::optional<TSmallDisk> disk;
    if (row.SmallDisk) {
        disk.emplace(folder);
        if (!disk->Mounted())
            GTEST_SKIP() << "needs a tmpfs of its own (root)";
    } else {
        fs::create_directory(folder);
    }
    fs::copy_file(Tn816, folder / "avr8x-tn816.inc");
    const TScene scene = {folder,
                          [this](std::vector<std::string> args, const std::string& name) {
                              return SizeOfWritten(std::move(args), name);
                          },
                          disk ? &*disk : nullptr};
    const std::vector<std::string> args = row.Arrange(scene);
    if (HasFailure())
        return;
    fs::permissions(folder, fs::perms::all);
    const std::map<std::string, std::string> before = FilesIn(folder);

    const TChildResult result = Tool(args, row.AsNobody);
    EXPECT_EQ(result.ExitCode, row.ExitCode) << result.Err;
    EXPECT_NE(result.Err.find(row.Message), std::string::npos) << result.Err;
    EXPECT_EQ(FilesIn(folder), before);
}

INSTANTIATE_TEST_SUITE_P(, RunFilesTable, ::testing::ValuesIn(StoppedRuns()),
                         [](const ::testing::TestParamInfo<TStoppedRun>& run) {
                             return std::string(run.param.Name);
                         });

// A run on a full disk leaves nothing that keeps the next run, on a disk with room, from
// writing the project without --force.
TEST_F(RunFiles, AProjectThatDidNotFitCanBeWrittenAgain) {
    const fs::path folder = dir_ / "run";
    TSmallDisk disk(folder);
    if (!disk.Mounted())
        GTEST_SKIP() << "needs a tmpfs of its own (root)";
    const std::size_t makefile = SizeOfWritten({"--header", M8, "--project", "@"}, "Makefile");
    disk.LeaveRoomFor(makefile);
    const std::vector<std::string> args = {"--header", M8, "--project", (folder / "p").string()};
    ASSERT_EQ(Tool(args).ExitCode, 1);
    fs::remove(folder / "filler");
    const TChildResult again = Tool(args);
    EXPECT_EQ(again.ExitCode, 0) << again.Err;
    EXPECT_TRUE(fs::exists(folder / "p/main.asm"));
    EXPECT_TRUE(fs::exists(folder / "p/Makefile"));
}

} // namespace
} // namespace quorvane::test
