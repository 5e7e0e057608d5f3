// Bad files through the built quorvane-cli, run as a child process the way a script runs it.
// A header that cannot be read, or an output that cannot be written, must end the tool with
// status 1 and one line naming the file and the system's reason, must print no frame, and
// must leave an existing output file exactly as it was. A header that reads but is odd
// (binary, random bytes, no line end, bytes above 0x7F, a gigabyte) is no error: the frame is
// the one its text gives, in bounded memory.
#include "Samples.h"
#include "tests/support/Child.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace quorvane::test {

// Rows print as their names in failure messages and test lists.
void PrintTo(const TUnreadableSample& row, std::ostream* out) {
    *out << row.Name;
}
void PrintTo(const TOddSample& row, std::ostream* out) {
    *out << row.Name;
}

namespace {

namespace fs = std::filesystem;

std::vector<std::string> CliArgs(std::vector<std::string> args) {
    // The tool copied where every user may run it, whatever the build folder allows.
    args.insert(args.begin(), RunnableByAnyUser(QUORVANE_CLI).string());
    return args;
}

TChildResult RunCli(std::vector<std::string> args, bool asNobody = false) {
    TChildRun run;
    run.Args = CliArgs(std::move(args));
    run.AsNobody = asNobody;
    return RunChild(run);
}

std::string ErrorLine(const std::string& message) {
    return "quorvane-cli: " + message + "\n";
}

// --- headers that cannot be read -----------------------------------------------------------

class CliUnreadableHeader : public ::testing::TestWithParam<TUnreadableSample> {};

TEST_P(CliUnreadableHeader, FailsNamingFileAndReasonAndKeepsTheOutput) {
    const TUnreadableSample& row = GetParam();
    TScratchDir dir;
    fs::create_directory(dir / "out");
    fs::permissions(dir / "out", fs::perms::all);
    const fs::path output = dir / "out" / "frame.asm";
    WriteBytes(output, OldFrame);
    fs::permissions(output, fs::perms::all);
    const fs::path header = row.Make(dir.Path());

    const TChildResult run =
        RunCli({"--header", header.string(), "-o", output.string()}, row.AsNobody);

    EXPECT_EQ(run.ExitCode, 1) << Describe(run);
    EXPECT_EQ(run.Err, ErrorLine(row.Action + " \"" + header.string() + "\": " + row.Reason));
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(ReadBytes(output), OldFrame);
    EXPECT_EQ(TScratchDir::Names(dir / "out"), std::vector<std::string>{"frame.asm"});
}

// The same, with the frame going to standard output: nothing may reach it.
TEST_P(CliUnreadableHeader, PrintsNoFrame) {
    const TUnreadableSample& row = GetParam();
    TScratchDir dir;
    const fs::path header = row.Make(dir.Path());
    const TChildResult run = RunCli({"--header", header.string()}, row.AsNobody);
    EXPECT_EQ(run.ExitCode, 1) << Describe(run);
    EXPECT_EQ(run.Out, "");
}

INSTANTIATE_TEST_SUITE_P(, CliUnreadableHeader, ::testing::ValuesIn(UnreadableSamples()),
                         [](const auto& info) { return info.param.Name; });

// --- headers that read, but are odd ----------------------------------------------------------

class CliOddHeader : public ::testing::TestWithParam<TOddSample> {};

TEST_P(CliOddHeader, GivesTheFrameOfItsText) {
    const TOddSample& row = GetParam();
    TScratchDir dir;
    fs::create_directory(dir / "odd");
    fs::create_directory(dir / "clean");
    // The same file name in both folders: the frame names the header file.
    WriteBytes(dir / "odd" / "xdef.inc", row.Content());
    WriteBytes(dir / "clean" / "xdef.inc", row.Clean);

    const TChildResult odd =
        RunCli({"--header", (dir / "odd" / "xdef.inc").string(), "--output-pins", "B1,A0"});
    const TChildResult clean =
        RunCli({"--header", (dir / "clean" / "xdef.inc").string(), "--output-pins", "B1,A0"});

    ASSERT_EQ(odd.ExitCode, 0) << Describe(odd);
    ASSERT_EQ(clean.ExitCode, 0) << Describe(clean);
    // No error; the notes about the vector table, if any, are the plain header's.
    EXPECT_EQ(odd.Err, clean.Err);
    EXPECT_EQ(odd.Out, clean.Out);
}

INSTANTIATE_TEST_SUITE_P(, CliOddHeader, ::testing::ValuesIn(OddSamples()),
                         [](const auto& info) { return info.param.Name; });

// Bytes above 0x7F are no text encoding's business here: the frame carries them exactly, in
// the device name, the SRAM start and the register name, whether they are valid UTF-8 or not.
TEST(CliHighBytes, ReachTheFrameUnchanged) {
    TScratchDir dir;
    WriteBytes(dir / "hdef.inc", HighBytesHeader());
    const std::string registerName = "r\xe4\xff";

    for (const bool toFile : {false, true}) {
        SCOPED_TRACE(toFile ? "written with -o" : "standard output");
        std::vector<std::string> args = {"--header", (dir / "hdef.inc").string(), "--register-name",
                                         registerName};
        if (toFile)
            args.insert(args.end(), {"-o", (dir / "frame.asm").string()});
        const TChildResult run = RunCli(args);
        ASSERT_EQ(run.ExitCode, 0) << Describe(run);
        const std::string frame = toFile ? ReadBytes(dir / "frame.asm") : run.Out;
        // Upper-casing touches only a to z.
        EXPECT_NE(frame.find(".INCLUDE \"hdef.inc\" ; Header for AT\x80\xff\xc3\xa4\xc3\x28\r\n"),
                  std::string::npos);
        EXPECT_NE(frame.find(".ORG  0X60 ; \xe9T\xe9 \xed\xa0\x80 \xf8\r\n"), std::string::npos);
        EXPECT_NE(frame.find(".DEF r\xe4\xff = R16 ; Multipurpose register\r\n"),
                  std::string::npos);
    }
}

// --- a gigabyte ---------------------------------------------------------------------------

TEST(CliGigabyteHeader, IsReadToItsEndInBoundedMemory) {
    TScratchDir dir;
    fs::create_directory(dir / "big");
    fs::create_directory(dir / "clean");
    WriteGigabyteHeader(dir / "big" / "gdef.inc");
    ASSERT_GE(fs::file_size(dir / "big" / "gdef.inc"), std::uintmax_t{1} << 30);
    WriteBytes(dir / "clean" / "gdef.inc", GigabyteClean);

    const std::vector<std::string> options = {"--output-pins", "A0,B2"};
    std::vector<std::string> big = {"--header", (dir / "big" / "gdef.inc").string()};
    std::vector<std::string> clean = {"--header", (dir / "clean" / "gdef.inc").string()};
    big.insert(big.end(), options.begin(), options.end());
    clean.insert(clean.end(), options.begin(), options.end());
    const TChildResult bigRun = RunCli(big);
    fs::remove(dir / "big" / "gdef.inc");
    const TChildResult cleanRun = RunCli(clean);

    ASSERT_EQ(bigRun.ExitCode, 0) << Describe(bigRun);
    ASSERT_EQ(cleanRun.ExitCode, 0) << Describe(cleanRun);
    EXPECT_EQ(bigRun.Out, cleanRun.Out);
#if !defined(__SANITIZE_ADDRESS__)
    // The scanner keeps a block and one line's head; the rest is the program itself. (Under
    // AddressSanitizer the shadow memory alone is larger, so the bound means nothing there.)
    EXPECT_LT(bigRun.PeakRssKiB, 16 * 1024);
#endif
}

// --- outputs that cannot be written ------------------------------------------------------

struct TUnwritableRow {
    std::string Name;
    bool AsNobody;
    rlim_t FileSizeLimit;
    bool ToStandardOutput; // the frame goes to standard output, redirected to the target
    // Prepares the folder; returns the target path (the -o value, or the redirection's file).
    fs::path (*Make)(const fs::path& dir);
    std::string Reason;
    bool OldFileThere; // the target held OldFrame before and must hold it after
};

void PrintTo(const TUnwritableRow& row, std::ostream* out) {
    *out << row.Name;
}

class CliUnwritableOutput : public ::testing::TestWithParam<TUnwritableRow> {};

TEST_P(CliUnwritableOutput, FailsNamingFileAndReasonAndKeepsTheOldFile) {
    const TUnwritableRow& row = GetParam();
    TScratchDir dir;
    const fs::path target = row.Make(dir.Path());
    const fs::path folder = target.parent_path();
    const std::vector<std::string> namesBefore =
        fs::exists(folder) ? TScratchDir::Names(folder) : std::vector<std::string>{};

    TChildRun run;
    run.Args = CliArgs({"--device", "ATmega8", "-I", QUORVANE_AVRA_DIR});
    run.AsNobody = row.AsNobody;
    run.FileSizeLimit = row.FileSizeLimit;
    if (row.ToStandardOutput)
        run.StdoutFile = target;
    else
        run.Args.insert(run.Args.end(), {"-o", target.string()});
    const TChildResult result = RunChild(run);

    const std::string named = row.ToStandardOutput ? "standard output" : target.string();
    EXPECT_EQ(result.ExitCode, 1) << Describe(result);
    EXPECT_EQ(result.Err, ErrorLine("Cannot write \"" + named + "\": " + row.Reason));
    if (row.OldFileThere) {
        EXPECT_EQ(ReadBytes(target), OldFrame);
    }
    if (folder == "/dev") {
        // A device is written, never replaced.
        EXPECT_FALSE(fs::is_regular_file(target));
    } else if (namesBefore.empty()) {
        EXPECT_FALSE(fs::exists(folder));
    } else {
        EXPECT_EQ(TScratchDir::Names(folder), namesBefore) << "a file was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(
    , CliUnwritableOutput,
    ::testing::Values(TUnwritableRow{"ReadOnlyFolder", true, RLIM_INFINITY, false, InReadOnlyFolder,
                                     "Permission denied", true},
                      TUnwritableRow{"MissingFolder", false, RLIM_INFINITY, false, InMissingFolder,
                                     "No such file or directory", false},
                      // The frame is some 3 KiB; the limit lets the first 1 KiB through.
                      TUnwritableRow{"FileSizeLimitPartWay", false, 1024, false, OverOldFile,
                                     "File too large", true},
                      TUnwritableRow{"FullDevice", false, RLIM_INFINITY, false, FullDevice,
                                     "No space left on device", false},
                      TUnwritableRow{"StandardOutputPartWay", false, 1024, true, OverOldFile,
                                     "File too large", false},
                      TUnwritableRow{"StandardOutputFullDevice", false, RLIM_INFINITY, true,
                                     FullDevice, "No space left on device", false}),
    [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace quorvane::test
