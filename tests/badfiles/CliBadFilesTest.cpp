// Bad files through the built quorvane-cli, run as a child process the way a script runs it.
// A header that cannot be read, or an output that cannot be written, must end the tool with
// status 1 and one line naming the file and the system's reason, must print no frame, and
// must leave an existing output file exactly as it was. A header that reads but is odd
// (binary, random bytes, no line end, bytes above 0x7F, a gigabyte) is no error: the frame is
// the one its text gives, in bounded memory.
#include "Samples.h"
#include "tests/fileio/WriteCases.h"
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
void PrintTo(const TNotHeaderSample& row, std::ostream* out) {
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

TEST_P(CliUnreadableHeader, FailsAndKeepsTheOutput) {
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
                         [](const auto& case_) { return case_.param.Name; });

// --- files that read, but are no device header ---------------------------------------------

class CliNotAHeader : public ::testing::TestWithParam<TNotHeaderSample> {};

TEST_P(CliNotAHeader, FailsAndKeepsTheOutput) {
    const TNotHeaderSample& row = GetParam();
    TScratchDir dir;
    const fs::path header = dir / "xdef.inc";
    WriteBytes(header, row.Content());
    const fs::path output = dir / "frame.asm";
    WriteBytes(output, OldFrame);

    for (const bool fromStandardInput : {false, true}) {
        SCOPED_TRACE(fromStandardInput ? "standard input" : "file");
        TChildRun run;
        run.Args = CliArgs({"--header", fromStandardInput ? "-" : header.string()});
        if (fromStandardInput)
            run.StdinFile = header;
        const TChildResult toOut = RunChild(run);
        EXPECT_EQ(toOut.ExitCode, 1) << Describe(toOut);
        const std::string name = fromStandardInput ? "standard input" : header.string();
        EXPECT_EQ(toOut.Err, ErrorLine(name + ": not a device header (" + row.Reason + ")"));
        EXPECT_EQ(toOut.Out, "");
        run.Args.insert(run.Args.end(), {"-o", output.string()});
        EXPECT_EQ(RunChild(run).ExitCode, 1);
        EXPECT_EQ(ReadBytes(output), OldFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(, CliNotAHeader, ::testing::ValuesIn(NotHeaderSamples()),
                         [](const auto& case_) { return case_.param.Name; });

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
                         [](const auto& case_) { return case_.param.Name; });

// Bytes above 0x7F are no text encoding's business here: the frame carries them exactly in the
// SRAM start, whether they are valid UTF-8 or not; so do the tool's messages, in a file name.
// A device name is letters, digits and "_" (avra takes no other), and a register name an
// assembler symbol: neither holds them.
TEST(CliHighBytes, ReachTheFrameUnchanged) {
    TScratchDir dir;
    WriteBytes(dir / "hdef.inc", HighBytesHeader());

    for (const bool toFile : {false, true}) {
        SCOPED_TRACE(toFile ? "written with -o" : "standard output");
        std::vector<std::string> args = {"--header", (dir / "hdef.inc").string()};
        if (toFile)
            args.insert(args.end(), {"-o", (dir / "frame.asm").string()});
        const TChildResult run = RunCli(args);
        ASSERT_EQ(run.ExitCode, 0) << Describe(run);
        const std::string frame = toFile ? ReadBytes(dir / "frame.asm") : run.Out;
        EXPECT_NE(frame.find(".INCLUDE \"hdef.inc\" ; Header for AT\r\n"), std::string::npos);
        EXPECT_NE(frame.find(".ORG  0X60 ; \xe9T\xe9 \xed\xa0\x80 \xf8\r\n"), std::string::npos);
    }
    // A file name that is not UTF-8, in the notes and in an error.
    WriteBytes(dir / "\xff\xfe"
                     "def.inc",
               ".device ATmega9999\n");
    const TChildResult noted = RunCli({"--header",
                                       (dir / "\xff\xfe"
                                              "def.inc")
                                           .string(),
                                       "--vectors", "header"});
    EXPECT_NE(noted.Err.find("\xff\xfe"
                             "def.inc names no vectors"),
              std::string::npos)
        << noted.Err;
    const std::string missing = (dir / "\xe9t\xe9.inc").string();
    EXPECT_EQ(RunCli({"--header", missing}).Err,
              ErrorLine("Cannot open \"" + missing + "\": No such file or directory"));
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

// --- the table of write targets (tests/fileio/WriteCases.h), through -o ----------------

// The message of the tool's error line, or its standard error as it is when that is no such line.
std::string MessageOf(const std::string& err) {
    const std::string prefix = "quorvane-cli: ";
    if (err.rfind(prefix, 0) == 0 && err.size() > prefix.size() && err.back() == '\n' &&
        err.find('\n') == err.size() - 1)
        return err.substr(prefix.size(), err.size() - prefix.size() - 1);
    return err;
}

class CliWriteTable : public ::testing::TestWithParam<TWriteRun> {};

TEST_P(CliWriteTable, EndsAsTheRowSays) {
    const TWriteScene scene(GetParam());
    if (!scene.Skip().empty())
        GTEST_SKIP() << scene.Skip();
    const std::string& frame = M8Frame();

    TChildRun run;
    run.Args = CliArgs(
        {"--header", std::string(QUORVANE_AVRA_DIR) + "/m8def.inc", "-o", scene.Path().string()});
    run.AsNobody = scene.AsNobody();
    run.FileSizeLimit = scene.FileSizeLimit();
    const TChildResult result = RunChild(run);

    const std::string message = MessageOf(result.Err);
    EXPECT_EQ(result.ExitCode, message.empty() ? 0 : 1) << Describe(result);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(scene.Problems(message, frame), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(, CliWriteTable, ::testing::ValuesIn(WriteRuns()),
                         [](const auto& case_) { return NameOf(case_.param); });

// --- standard output that cannot be written ----------------------------------------------

struct TStandardOutputRow {
    std::string Name;
    rlim_t FileSizeLimit;
    fs::path (*Make)(const fs::path& dir); // the file that standard output goes to
    std::string Reason;
};

void PrintTo(const TStandardOutputRow& row, std::ostream* out) {
    *out << row.Name;
}

class CliUnwritableStandardOutput : public ::testing::TestWithParam<TStandardOutputRow> {};

TEST_P(CliUnwritableStandardOutput, FailsNamingIt) {
    const TStandardOutputRow& row = GetParam();
    TScratchDir dir;
    TChildRun run;
    run.Args = CliArgs({"--device", "ATmega8", "-I", QUORVANE_AVRA_DIR});
    run.FileSizeLimit = row.FileSizeLimit;
    run.StdoutFile = row.Make(dir.Path());
    const TChildResult result = RunChild(run);
    EXPECT_EQ(result.ExitCode, 1) << Describe(result);
    EXPECT_EQ(result.Err, ErrorLine("Cannot write \"standard output\": " + row.Reason));
}

INSTANTIATE_TEST_SUITE_P(
    , CliUnwritableStandardOutput,
    // The frame is some 3 KiB; the limit lets the first 1 KiB through.
    ::testing::Values(TStandardOutputRow{"PartWay", 1024, OverOldFile, "File too large"},
                      TStandardOutputRow{"FullDevice", RLIM_INFINITY, FullDevice,
                                         "No space left on device"}),
    [](const auto& case_) { return case_.param.Name; });

} // namespace
} // namespace quorvane::test
