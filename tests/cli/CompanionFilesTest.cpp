// The runs that write a frame with the file that it includes beside it (the header written from
// avr-libc's facts for an avrasm frame, the header's definitions in GNU form for a GNU frame of
// a device that avr-libc lacks), as a shell runs the tool: a stream gets no companion, and a
// companion never takes the frame's place. Runs that fail are in RunFilesTest.cpp.
#include "tests/support/Child.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

const std::string Tn816 = std::string(QUORVANE_TEST_DATA) + "/avr8x-tn816.inc";

bool HasAvrGcc() {
    TChildRun run;
    run.Args = {"/bin/sh", "-c", "command -v avr-gcc"};
    return RunChild(run).ExitCode == 0;
}

class CompanionFiles : public ::testing::Test {
protected:
    TScratchDir dir_;

    TChildResult Tool(std::vector<std::string> args, bool asNobody = false,
                      const fs::path& stdoutFile = {}) {
        args.insert(args.begin(),
                    asNobody ? RunnableByAnyUser(QUORVANE_CLI).string() : QUORVANE_CLI);
        TChildRun run;
        run.Args = args;
        run.AsNobody = asNobody;
        run.StdoutFile = stdoutFile;
        return RunChild(run);
    }
};

// A stream has no folder of its own: nothing is written beside it, a note names the companion,
// and the GNU frame's build line names main.S, as on standard output.
TEST_F(CompanionFiles, StreamGetsANoteAndNoCompanion) {
    struct TRow {
        std::vector<std::string> Args;
        std::string Companion;
    };
    std::vector<TRow> rows = {
        {{"--syntax", "gnu", "--header", Tn816}, "avr8x-tn816-gnu.inc"},
    };
    if (HasAvrGcc())
        rows.push_back({{"--device", "ATmega32U4", "-I", dir_.Path().string()}, "m32U4def.inc"});
    for (const TRow& row : rows) {
        for (const std::string output : {"/dev/null", "/dev/stdout", "/dev/fd/1", "-"}) {
            SCOPED_TRACE(row.Companion + " -o " + output);
            std::vector<std::string> args = row.Args;
            args.insert(args.end(), {"-o", output});
            const TChildResult result = Tool(args, false, dir_ / "out.txt");
            EXPECT_EQ(result.ExitCode, 0) << result.Err;
            EXPECT_NE(result.Err.find("the frame includes " + row.Companion), std::string::npos)
                << result.Err;
            EXPECT_FALSE(fs::exists(fs::path("/dev") / row.Companion));
            EXPECT_FALSE(fs::exists(fs::path("/dev/fd") / row.Companion));
            if (output != "/dev/null" && row.Args[0] == "--syntax") {
                const std::string frame = ReadBytes(dir_ / "out.txt");
                EXPECT_EQ(frame.substr(0, frame.find('\n')),
                          "; Build with: avr-gcc -mmcu=attiny816 -nostdlib -o main.elf main.S");
            }
        }
    }
}

// -o naming the companion's own file would leave the companion where the frame should be.
TEST_F(CompanionFiles, FrameNamedAsItsCompanionIsAUsageError) {
    for (const std::string name : {"avr8x-tn816-gnu.inc", "./avr8x-tn816-gnu.inc"}) {
        SCOPED_TRACE(name);
        const fs::path target = dir_ / name;
        const TChildResult result =
            Tool({"--syntax", "gnu", "--header", Tn816, "-o", target.string()});
        EXPECT_EQ(result.ExitCode, 2) << result.Err;
        EXPECT_NE(result.Err.find("names the file that the frame includes, avr8x-tn816-gnu.inc"),
                  std::string::npos)
            << result.Err;
        EXPECT_FALSE(fs::exists(target));
    }
}

} // namespace
} // namespace quorvane::test
