#include "cli/Run.h"

#include "device/IntU.h"
#include "device/PortsU.h"
#include "fileio/FileError.h"
#include "tests/cli/StandardError.h"
#include "tests/support/CoreFileTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>

namespace quorvane::cli {
namespace {

namespace fs = std::filesystem;

class CliRun : public test::TCoreFileTest {
protected:
    std::string Frame(const std::vector<std::string>& args) {
        TGenerationSettings settings;
        CurrentAvr = {};
        ClearPorts();
        return MakeFrameText(ParseArguments(args), settings);
    }
};

TEST_F(CliRun, DeviceNameReadsTheSameHeaderAsTheHeaderOption) {
    const std::string avra = QUORVANE_AVRA_DIR;
    const std::string byDevice = Frame({"--device", "atMega8", "--output-pins", "B0,B1"});
    const std::string byFile = Frame({"--header", avra + "/m8def.inc", "--output-pins", "B0,B1"});
    EXPECT_EQ(byDevice, byFile);
    EXPECT_NE(byFile.find(".INCLUDE \"m8def.inc\" ; Header for ATMEGA8\r\n"), std::string::npos);
    EXPECT_NE(byFile.find("\tldi rmp,(1<<DDB0)|(1<<DDB1) ; Direction Port B\r\n"),
              std::string::npos);
}

TEST_F(CliRun, LaterHeadersKeepWhatTheyDoNotReplace) {
    const std::string first = Write("first.inc", ".device ATmega8\n.equ SRAM_START = 0x60\n");
    const std::string second = Write("second.inc", ".equ SPL = 0x3d\n");
    const std::string frame = Frame({"--header", first, "--header", second});
    EXPECT_NE(frame.find(".INCLUDE \"second.inc\" ; Header for ATMEGA8\r\n"), std::string::npos);
    EXPECT_NE(frame.find(".ORG  0X60\r\n"), std::string::npos);
    EXPECT_NE(frame.find("\treti ; Int vector 18\r\n"), std::string::npos);
}

TEST_F(CliRun, HeaderLookupPrefersTheExactNameThenIgnoresCase) {
    fs::create_directories(dir_ / "a");
    fs::create_directories(dir_ / "b");
    Write("a/M8DEF.INC", "");
    Write("b/m8def.inc", "");
    const std::vector<std::string> dirs = {(dir_ / "a").string(), (dir_ / "b").string()};
    EXPECT_EQ(FindHeaderFile("m8def.inc", dirs), (dir_ / "b" / "m8def.inc").string());
    EXPECT_EQ(FindHeaderFile("m8Def.inc", {dirs[0]}), (dir_ / "a" / "M8DEF.INC").string());
}

TEST_F(CliRun, MissingHeaderNamesTheFileAndTheFolders) {
    try {
        FindHeaderFile("m8def.inc", {(dir_ / "none").string()});
        FAIL() << "found";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot find \"m8def.inc\": not in " + (dir_ / "none").string());
    }
}

TEST_F(CliRun, UnknownDeviceIsAUsageError) {
    EXPECT_THROW(Frame({"--device", "ATMEGA9"}), UsageError);
}

TEST_F(CliRun, ExitStatusTellsTheKindOfFailure) {
    EXPECT_EQ(cli::Run({"--version"}), 0);
    EXPECT_EQ(cli::Run({"--device", "NOPE"}), 2);
    EXPECT_EQ(cli::Run({"--header", (dir_ / "missing.inc").string()}), 1);
    EXPECT_EQ(cli::Run({"-o", (dir_ / "no-folder" / "x.asm").string()}), 1);
}

// What reaches standard error while a body runs, and the exit status it gives.
struct TFailureCase {
    const char* Name;
    std::function<void()> Body;
    int Status;
    std::string Message;
};

void PrintTo(const TFailureCase& row, std::ostream* out) {
    *out << row.Name;
}

class CliFailure : public testing::TestWithParam<TFailureCase> {};

TEST_P(CliFailure, EndsWithAMessageAndAStatus) {
    int status = 0;
    const std::string err = test::StandardErrorOf([&] { status = ExitStatusOf(GetParam().Body); });
    EXPECT_EQ(status, GetParam().Status);
    EXPECT_EQ(err, GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    Exceptions, CliFailure,
    testing::Values(TFailureCase{"None", [] {}, 0, ""},
                    TFailureCase{"Usage", [] { throw UsageError("unknown option --x"); }, 2,
                                 "quorvane-cli: unknown option --x\nTry 'quorvane-cli --help'.\n"},
                    TFailureCase{"File",
                                 [] { throw FileError("Cannot open", "/m8def.inc", EACCES); }, 1,
                                 "quorvane-cli: Cannot open \"/m8def.inc\": Permission denied\n"},
                    TFailureCase{"OutOfMemory", [] { throw std::bad_alloc(); }, 1,
                                 "quorvane-cli: out of memory\n"},
                    TFailureCase{"Library",
                                 [] { throw std::length_error("basic_string::_M_create"); }, 1,
                                 "quorvane-cli: basic_string::_M_create\n"},
                    TFailureCase{"NotAnException", [] { throw 42; }, 1,
                                 "quorvane-cli: stopped by an unknown error\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace quorvane::cli
