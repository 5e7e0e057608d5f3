// The notes on standard error about the frame's vector table: which header and mode give which
// note, in the tool's words, and that --quiet silences them while the exit status stays 0.
#include "cli/VectorNotes.h"
#include "cli/Run.h"

#include "device/IntU.h"
#include "device/PortsU.h"
#include "tests/cli/StandardError.h"
#include "tests/support/CoreFileTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

namespace fs = std::filesystem;

using TTempHeaders = test::TCoreFileTest;

struct TNoteRow {
    const char* Name;
    std::string Header;
    std::vector<std::string> Args;
    std::vector<std::string> Notes;
};

class VectorNotesFor : public TTempHeaders, public testing::WithParamInterface<TNoteRow> {};

TEST_P(VectorNotesFor, SayWhereTheTypeTableAndTheHeaderDisagree) {
    std::vector<std::string> args = {"--header", Write("x.inc", GetParam().Header)};
    args.insert(args.end(), GetParam().Args.begin(), GetParam().Args.end());
    const TCliOptions options = ParseArguments(args);
    TGenerationSettings settings;
    MakeFrameText(options, settings);
    EXPECT_EQ(VectorNotes(settings, options.Frame), GetParam().Notes);
}

const std::string M328pb = ".device ATmega328PB\n.equ INT0addr = 0x0002 ; External Interrupt 0\n"
                           ".equ SPMRaddr = 0x0058\n.equ INT_VECTORS_SIZE = 90\n";
const std::string M8Size21 =
    ".device ATmega8\n.equ INT0addr = 0x0001\n.equ INT_VECTORS_SIZE = 21\n";

INSTANTIATE_TEST_SUITE_P(
    Headers, VectorNotesFor,
    testing::Values(
        TNoteRow{"UnknownType",
                 M328pb,
                 {},
                 {"ATMEGA328PB is not in the type table: the frame has 7 placeholder vectors; its "
                  "header has 44; --vectors header uses them"}},
        TNoteRow{"UnknownTypeWithoutSize",
                 ".device ATtiny841\n.equ INT0addr = 1\n.equ USI_OVFaddr = 29\n",
                 {},
                 {"ATTINY841 is not in the type table: the frame has 7 placeholder vectors; its "
                  "header has 29; --vectors header uses them"}},
        TNoteRow{"UnknownTypeNamesNoVectors",
                 ".device ATmega9999\n",
                 {},
                 {"ATMEGA9999 is not in the type table: the frame has 7 placeholder vectors; its "
                  "header names none"}},
        TNoteRow{"NoDeviceLine",
                 ".equ INT0addr = 1\n",
                 {},
                 {"the device of x.inc is not in the type table: the frame has 7 placeholder "
                  "vectors; its header has 1; --vectors header uses them"}},
        TNoteRow{"KnownTypeCountDiffers",
                 M8Size21,
                 {},
                 {"ATMEGA8 is in the type table with 18 vectors: the frame has 18; its header "
                  "has 20; --vectors header uses them"}},
        TNoteRow{"KnownTypeCountAgrees",
                 ".device ATmega8\n.equ INT0addr = 0x0001\n.equ INT_VECTORS_SIZE = 19\n",
                 {},
                 {}},
        TNoteRow{"KnownTypeWithoutSize", ".device ATmega8\n.equ INT0addr = 0x0030\n", {}, {}},
        TNoteRow{"HeaderModeUsesThem", M328pb, {"--vectors", "header"}, {}},
        TNoteRow{"HeaderModeKnownTypeDiffers", M8Size21, {"--vectors=header"}, {}},
        TNoteRow{"HeaderModeNamesNoVectors",
                 ".device ATmega8\n.equ INT_VECTORS_SIZE = 19\n",
                 {"--vectors", "header"},
                 {"x.inc names no vectors: the frame's vector table comes from the type table, "
                  "as with --vectors table"}},
        TNoteRow{"InterruptsOff", M328pb, {"--no-interrupts"}, {}},
        TNoteRow{"HeaderModeInterruptsOff",
                 ".device ATmega8\n",
                 {"--no-interrupts", "--vectors", "header"},
                 {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The tool as a whole: the notes on standard error after the frame, the status unchanged.
class VectorNotesOfTheTool : public TTempHeaders {
protected:
    int RunCapturingErrors(const std::vector<std::string>& args, std::string& errors) {
        int status = 0;
        errors = test::StandardErrorOf([&] { status = cli::Run(args); });
        return status;
    }
};

TEST_F(VectorNotesOfTheTool, GoToStandardErrorUnlessQuiet) {
    const std::string header = Write("m328pbdef.inc", M328pb);
    const std::string out = (dir_ / "frame.asm").string();
    std::string errors;
    EXPECT_EQ(RunCapturingErrors({"--header", header, "-o", out}, errors), 0);
    EXPECT_EQ(errors, "quorvane-cli: ATMEGA328PB is not in the type table: the frame has 7 "
                      "placeholder vectors; its header has 44; --vectors header uses them\n");
    EXPECT_TRUE(fs::exists(out));
    EXPECT_EQ(RunCapturingErrors({"--quiet", "--header", header, "-o", out}, errors), 0);
    EXPECT_EQ(errors, "");
    // No header, no note: the frame is the defaults', whatever the mode.
    EXPECT_EQ(RunCapturingErrors({"--vectors", "header", "-o", out}, errors), 0);
    EXPECT_EQ(errors, "");
}

TEST_F(VectorNotesOfTheTool, HeaderModeFrameNamesTheVectors) {
    const std::string header = Write("m328pbdef.inc", M328pb);
    const std::string out = (dir_ / "frame.asm").string();
    std::string errors;
    ASSERT_EQ(RunCapturingErrors({"--header", header, "--vectors", "header", "-o", out}, errors),
              0);
    EXPECT_EQ(errors, "");
    std::ifstream in(out, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(".ORG $0000\r\n\tjmp Main ; Reset vector\r\n\treti ; Int vector 1: "
                        "INT0addr, External Interrupt 0\r\n\tnop\r\n\treti ; Int vector 2\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\treti ; Int vector 44: SPMRaddr\r\n\tnop\r\n;\r\n;\r\n"),
              std::string::npos);
}

} // namespace
} // namespace quorvane::cli
