// --project DIR in-process: the two files it writes, the folder it makes, the files it keeps
// without --force, and the include folder that its Makefile names for each kind of header
// source. make runs the Makefile in tests/project.
#include "cli/Run.h"
#include "cli/Sources.h"

#include "device/HeaderFolder.h"
#include "generate/Frame.h"
#include "generate/ProjectMakefile.h"
#include "tests/cli/StandardError.h"
#include "tests/support/CoreFileTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

namespace fs = std::filesystem;

const std::string AvraM8 = std::string(DefaultHeaderFolder) + "/m8def.inc";

class CliProject : public test::TCoreFileTest {
protected:
    struct TToolRun {
        int Status = -1;
        std::string Errors;
    };
    TToolRun RunTool(const std::vector<std::string>& args) {
        TToolRun run;
        run.Errors = test::StandardErrorOf([&] { run.Status = cli::Run(args); });
        return run;
    }

    // The INCLUDE line of a project's Makefile.
    std::string IncludeLine(const fs::path& project) {
        const std::string makefile = test::ReadBytes(project / "Makefile");
        const auto start = makefile.find("\nINCLUDE = ");
        EXPECT_NE(start, std::string::npos) << makefile;
        return makefile.substr(start + 1, makefile.find('\n', start + 1) - start - 1);
    }

    const fs::path project_ = dir_ / "new" / "blink";
};

TEST_F(CliProject, WritesTheFrameAndItsMakefileIntoANewFolder) {
    const TToolRun run =
        RunTool({"--device", "ATmega8", "--output-pins", "B0", "--project", project_.string()});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(run.Errors, "");
    const TCliOptions options = ParseArguments({"--device", "ATmega8", "--output-pins", "B0"});
    EXPECT_EQ(test::ReadBytes(project_ / "main.asm"), MakeFrameText(ReadSources(options), options));
    EXPECT_EQ(test::ReadBytes(project_ / "Makefile"),
              FileTextOf(BuildProjectMakefile({"ATMEGA8",
                                               TCore::Classic,
                                               fs::canonical(DefaultHeaderFolder).string(),
                                               {},
                                               "m8",
                                               {}}),
                         "\n"));
    EXPECT_EQ(test::TScratchDir::Names(project_),
              (std::vector<std::string>{"Makefile", "main.asm"}));
}

// Either file there already (a link that dangles too) keeps both as they are, unless --force.
TEST_F(CliProject, KeepsTheFilesThatAreThereUnlessForced) {
    for (const char* present : {"main.asm", "Makefile"}) {
        SCOPED_TRACE(present);
        fs::remove_all(project_);
        fs::create_directories(project_);
        test::WriteBytes(project_ / present, "mine\n");
        const TToolRun kept = RunTool({"--header", AvraM8, "--project", project_.string()});
        EXPECT_EQ(kept.Status, 1);
        EXPECT_EQ(kept.Errors, "quorvane-cli: Cannot write \"" + (project_ / present).string() +
                                   "\": the file exists (--force replaces it)\n");
        EXPECT_EQ(test::ReadBytes(project_ / present), "mine\n");
        EXPECT_EQ(test::TScratchDir::Names(project_), std::vector<std::string>{present});

        const TToolRun forced =
            RunTool({"--header", AvraM8, "--project", project_.string(), "--force"});
        EXPECT_EQ(forced.Status, 0) << forced.Errors;
        EXPECT_NE(test::ReadBytes(project_ / present), "mine\n");
        EXPECT_TRUE(fs::exists(project_ / "main.asm") && fs::exists(project_ / "Makefile"));
    }
    fs::remove_all(project_);
    fs::create_directories(project_);
    fs::create_symlink(dir_ / "nowhere", project_ / "Makefile");
    EXPECT_EQ(RunTool({"--header", AvraM8, "--project", project_.string()}).Status, 1);
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
    EXPECT_FALSE(fs::exists(project_ / "main.asm"));
}

// A GNU frame for a device that avr-libc lacks: its header's definitions in GNU form beside it,
// kept as the other two are when they are there.
TEST_F(CliProject, AGnuFrameHasItsDefinitionsBesideIt) {
    const std::string header = std::string(QUORVANE_TEST_DATA) + "/avr8x-tn816.inc";
    const std::vector<std::string> args = {"--header", header,      "--syntax",
                                           "gnu",      "--project", project_.string()};
    const TToolRun run = RunTool(args);
    ASSERT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(test::TScratchDir::Names(project_),
              (std::vector<std::string>{"Makefile", "avr8x-tn816-gnu.inc", "main.S"}));
    EXPECT_NE(test::ReadBytes(project_ / "Makefile").find("main.hex: main.S avr8x-tn816-gnu.inc\n"),
              std::string::npos);
    fs::remove(project_ / "main.S");
    fs::remove(project_ / "Makefile");
    test::WriteBytes(project_ / "avr8x-tn816-gnu.inc", "mine\n");
    EXPECT_EQ(RunTool(args).Status, 1);
    EXPECT_EQ(test::TScratchDir::Names(project_), std::vector<std::string>{"avr8x-tn816-gnu.inc"});
}

TEST_F(CliProject, AFileInPlaceOfTheFolderIsRefused) {
    const std::string file = Write("blink", "a file\n");
    const TToolRun run = RunTool({"--header", AvraM8, "--project", file});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Errors, "quorvane-cli: Cannot use \"" + file + "\": not a folder\n");
    EXPECT_EQ(test::ReadBytes(file), "a file\n");
}

TEST_F(CliProject, OptionsThatClashAreUsageErrors) {
    const std::vector<std::vector<std::string>> clashes = {
        {"--header", AvraM8, "--project", project_.string(), "-o", "x.asm"},
        {"--header", AvraM8, "--project", project_.string(), "-o", "-"},
        {"--header", AvraM8, "--force"},
        {"--header", AvraM8, "--project="},
    };
    for (const auto& args : clashes)
        EXPECT_EQ(RunTool(args).Status, 2) << args.back();
    EXPECT_FALSE(fs::exists(project_));
}

// The assembler finds the header where the tool read it: the header file's folder from any
// working directory, the folder that --device found it in, and for standard input the include
// folder that holds the file that the frame includes.
TEST_F(CliProject, TheMakefileIncludesTheFolderOfTheHeaderRead) {
    fs::create_directories(dir_ / "my headers");
    fs::copy_file(AvraM8, dir_ / "my headers" / "m8def.inc");
    const std::string folder = fs::canonical(dir_ / "my headers").string();
    const fs::path before = fs::current_path();
    fs::current_path(dir_.Path());
    const TToolRun relative = RunTool({"--header", "my headers/m8def.inc", "--project", "p1"});
    fs::current_path(before);
    ASSERT_EQ(relative.Status, 0) << relative.Errors;
    EXPECT_EQ(IncludeLine(dir_ / "p1"), "INCLUDE = '" + folder + "'");

    ASSERT_EQ(RunTool({"--device", "ATmega8", "-I", (dir_ / "my headers").string(), "--project",
                       (dir_ / "p2").string()})
                  .Status,
              0);
    EXPECT_EQ(IncludeLine(dir_ / "p2"), "INCLUDE = '" + folder + "'");

    std::FILE* saved = std::freopen(AvraM8.c_str(), "r", stdin);
    ASSERT_NE(saved, nullptr);
    const TToolRun piped =
        RunTool({"--header", "-", "-I", dir_.Path().string(), "-I", (dir_ / "my headers").string(),
                 "--project", (dir_ / "p3").string()});
    ASSERT_EQ(piped.Status, 0) << piped.Errors;
    EXPECT_EQ(IncludeLine(dir_ / "p3"), "INCLUDE = '" + folder + "'");
}

} // namespace
} // namespace quorvane::cli
