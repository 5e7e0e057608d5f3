// Running avr-gcc: what it prints comes back whole, a device name reaches it only when it is
// letters and digits, and every failure is a FileError that names what failed and the packages
// that bring the toolchain.
#include "avrlibc/AvrGcc.h"
#include "avrlibc/AvrLibcDevice.h"
#include "avrlibc/ProgramRun.h"
#include "fileio/FileError.h"
#include "tests/avrlibc/Toolchain.h"
#include "tests/support/Child.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace quorvane {
namespace {

using test::TScratchDir;
using test::WriteBytes;

// The message of the FileError that `action` raises; fails where it raises none.
template <typename TAction> std::string ErrorOf(TAction action) {
    try {
        action();
    } catch (const FileError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no FileError";
    return {};
}

const TAvrGcc Missing{"/nonexistent/avr-gcc"};

TEST(ProgramRun, TakesBothOutputsWholeAndTheExitCode) {
    // More than a pipe holds on each, so that a reader of one output alone would stall.
    const TProgramRun run = RunProgram(
        {"sh", "-c", "head -c 300000 /dev/zero; head -c 200000 /dev/zero >&2; exit 3"}, "");
    EXPECT_EQ(run.Out.size(), 300000u);
    EXPECT_EQ(run.Err.size(), 200000u);
    EXPECT_EQ(run.ExitCode, 3);
}

TEST(ProgramRun, GivesNoShellTheArguments) {
    const TProgramRun run = RunProgram({"printf", "%s|", "a b", "$HOME", "; false"}, "");
    EXPECT_EQ(run.Out, "a b|$HOME|; false|");
    EXPECT_EQ(run.ExitCode, 0);
}

TEST(AvrGcc, AMissingCompilerNamesThePackages) {
    for (const std::string& message : {ErrorOf([] { DeviceMacroText(Missing, "atmega8"); }),
                                       ErrorOf([] { IoHeaderPath(Missing); }),
                                       ErrorOf([] { ReadAvrLibcDevice("ATmega8", Missing); })}) {
        EXPECT_NE(message.find("Cannot run \"/nonexistent/avr-gcc\""), std::string::npos)
            << message;
        EXPECT_NE(message.find("gcc-avr and avr-libc"), std::string::npos) << message;
    }
}

// The name is refused before anything runs: the missing program would be the error otherwise.
TEST(AvrGcc, ANameOfOtherBytesGoesNowhere) {
    for (const char* name : {"", "atmega 8", "atmega8;ls", "../atmega8", "-E", "atmega8\n",
                             "atmega8*", "\xC3\xA4tmega8"}) {
        const std::string message = ErrorOf([&] { ReadAvrLibcDevice(name, Missing); });
        EXPECT_EQ(message.find("Cannot run"), std::string::npos) << message;
        EXPECT_NE(message.find("is no device name"), std::string::npos) << message;
    }
}

TEST(AvrGcc, AnUnknownDeviceIsAvrGccsOwnError) {
    QUORVANE_NEEDS("avr-gcc");
    const std::string message = ErrorOf([] { ReadAvrLibcDevice("ATmega9999"); });
    EXPECT_NE(message.find("Cannot run \"avr-gcc -mmcu=atmega9999\": exit 1: "), std::string::npos)
        << message;
    EXPECT_NE(message.find("atmega9999"), message.rfind("atmega9999")) << "avr-gcc's own words";
    EXPECT_NE(message.find("gcc-avr and avr-libc"), std::string::npos) << message;
}

TEST(AvrGcc, FindsTheIoHeaderOfAvrLibc) {
    QUORVANE_NEEDS("avr-gcc");
    const std::string path = IoHeaderPath({});
    EXPECT_TRUE(path.ends_with("/avr/io.h")) << path;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
}

// The dependency list escapes a blank of a path; the path comes back as it is.
TEST(AvrGcc, ReadsAnIoHeaderPathWithBlanks) {
    TScratchDir dir;
    const std::filesystem::path fake = dir / "fake-gcc";
    WriteBytes(fake, "#!/bin/sh\n"
                     "printf 'null.o: /dev/null /opt/avr\\\\ tools/include/avr/io.h \\\\\\n"
                     " /opt/avr\\\\ tools/include/avr/sfr_defs.h\\n'\n");
    ASSERT_EQ(::chmod(fake.c_str(), 0755), 0);
    EXPECT_EQ(IoHeaderPath({fake.string()}), "/opt/avr tools/include/avr/io.h");
}

TEST(AvrGcc, TakesTheTextStartFromTheDeviceSpecs) {
    QUORVANE_NEEDS("avr-gcc");
    EXPECT_EQ(LinkedTextStart({}, "ata5782"), 0x8000u);
    EXPECT_EQ(LinkedTextStart({}, "ata8510"), 0x8000u);
    EXPECT_EQ(LinkedTextStart({}, "atmega328p"), 0u);
    EXPECT_EQ(LinkedTextStart({}, "ata5702m322"), 0u); // avr-libc's FLASHSTART says 0x8000
}

} // namespace
} // namespace quorvane
