// The notes on standard error after the frame: which header and options give which note, in the
// tool's words, and that --quiet silences them while the exit status stays 0.
#include "cli/Run.h"
#include "cli/Sources.h"

#include "device/DeviceTypes.h"
#include "device/HeaderFolder.h"
#include "generate/Frame.h"
#include "generate/FrameNotes.h"
#include "header/HeaderScanner.h"
#include "tests/cli/StandardError.h"
#include "tests/generate/DeviceFor.h"
#include "tests/support/CoreFileTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::cli {
using test::DeviceFor;
namespace {

namespace fs = std::filesystem;

using TStrings = std::vector<std::string>;

// A header's text, or avra's own ATmega8 header where the text is empty.
struct TNoteRow {
    const char* Name;
    std::string Header;
    TStrings Args;
    TStrings Notes;
};

void PrintTo(const TNoteRow& row, std::ostream* out) {
    *out << row.Name;
}

class TNotesOf : public test::TCoreFileTest, public testing::WithParamInterface<TNoteRow> {
protected:
    // The options of the row, and the facts of its header as the tool reads them.
    TCliOptions options_;
    THeader header_;

    void SetUp() override {
        const std::string path = GetParam().Header.empty()
                                     ? std::string(DefaultHeaderFolder) + "/m8def.inc"
                                     : Write("x.inc", GetParam().Header);
        TStrings args = {"--header", path};
        args.insert(args.end(), GetParam().Args.begin(), GetParam().Args.end());
        options_ = ParseArguments(args);
        header_ = ReadHeaderFile(path);
    }
};

using VectorNotesFor = TNotesOf;

TEST_P(VectorNotesFor, SayWhereTheSourcesDiffer) {
    EXPECT_EQ(VectorNotes(DeviceFor(header_, FindAvrType(header_.DeviceName)), options_.Frame,
                          ToolNoteWords),
              GetParam().Notes);
}

const std::string M328pb = ".device ATmega328PB\n.equ INT0addr = 0x0002 ; External Interrupt 0\n"
                           ".equ SPMRaddr = 0x0058\n.equ INT_VECTORS_SIZE = 90\n";
const std::string M8Size21 =
    ".device ATmega8\n.equ INT0addr = 0x0001\n.equ INT_VECTORS_SIZE = 21\n";
const std::string Pwm2 = ".device AT90PWM2\n.equ INT0addr = 0x0001\n.equ SPMRaddr = 0x001F\n"
                         ".equ INT_VECTORS_SIZE = 29\n";
const TStrings TableMode = {"--vectors", "table"};

std::string M8TakesTheHeaders(int count) {
    return "ATMEGA8 is in the type table with 18 vectors, and its header names " +
           std::to_string(count) +
           ": the frame has the header's; --vectors table gives the "
           "table's";
}
const TStrings HeaderMode = {"--vectors", "header"};

INSTANTIATE_TEST_SUITE_P(
    , VectorNotesFor,
    testing::Values(
        // By default a device that the type table lacks takes its header's vectors: no note.
        TNoteRow{"UnknownTypeTakesTheHeaders", M328pb, {}, {}},
        TNoteRow{"UnknownTypeWithTheTable",
                 M328pb,
                 TableMode,
                 {"ATMEGA328PB is not in the type table: the frame has 7 placeholder vectors, as "
                  "--vectors table asks; its header has 44; --vectors header uses them"}},
        TNoteRow{"UnknownTypeWithoutSize",
                 ".device ATtiny841\n.equ INT0addr = 1\n.equ USI_OVFaddr = 29\n",
                 TableMode,
                 {"ATTINY841 is not in the type table: the frame has 7 placeholder vectors, as "
                  "--vectors table asks; its header has 29; --vectors header uses them"}},
        TNoteRow{"UnknownTypeNamesNoVectors",
                 ".device ATmega9999\n",
                 {},
                 {"ATMEGA9999 is not in the type table: its header names no vectors, so the "
                  "frame has 7 placeholder vectors"}},
        // By default a known type whose header names another count takes the header's.
        TNoteRow{"KnownTypeCountDiffers", M8Size21, {}, {M8TakesTheHeaders(20)}},
        TNoteRow{"TableModeCountDiffers",
                 M8Size21,
                 TableMode,
                 {"ATMEGA8 is in the type table with 18 vectors: the frame has 18; its header "
                  "has 20; --vectors header uses them"}},
        TNoteRow{"KnownTypeCountAgrees",
                 ".device ATmega8\n.equ INT0addr = 0x0001\n.equ INT_VECTORS_SIZE = 19\n",
                 {},
                 {}},
        TNoteRow{"KnownTypeWithoutSize",
                 ".device ATmega8\n.equ INT0addr = 1\n.equ SPMRaddr = 0x0012\n",
                 {},
                 {}},
        TNoteRow{"KnownTypeWithoutSizeDiffers",
                 ".device ATmega8\n.equ INT0addr = 1\n.equ ACIaddr = 0x0013\n",
                 {},
                 {M8TakesTheHeaders(19)}},
        TNoteRow{"PastTheSizeWithTheTable", Pwm2, {}, {}},
        TNoteRow{"PastTheSizeInHeaderMode",
                 Pwm2,
                 HeaderMode,
                 {"x.inc names SPMRaddr at address 31, past its INT_VECTORS_SIZE of 29: the "
                  "frame's vector table has no slot for it"}},
        TNoteRow{"AvrasATmega8", "", {}, {}},
        TNoteRow{"HeaderModeUsesThem", M328pb, HeaderMode, {}},
        TNoteRow{"HeaderModeKnownTypeDiffers", M8Size21, {"--vectors=header"}, {}},
        TNoteRow{"HeaderModeNamesNoVectors",
                 ".device ATmega8\n.equ INT_VECTORS_SIZE = 19\n",
                 HeaderMode,
                 {"x.inc names no vectors: the frame's vector table comes from the type table, "
                  "as with --vectors table"}},
        TNoteRow{"HeaderModeUnknownNoVectors",
                 ".device ATmega9999\n",
                 HeaderMode,
                 {"x.inc names no vectors: the frame has 7 placeholder vectors"}},
        TNoteRow{"InterruptsOff", M328pb, {"--no-interrupts", "--vectors", "table"}, {}},
        TNoteRow{"HeaderModeInterruptsOff",
                 ".device ATmega8\n",
                 {"--no-interrupts", "--vectors", "header"},
                 {}}),
    [](const auto& case_) { return std::string(case_.param.Name); });

using PinNotesFor = TNotesOf;

TEST_P(PinNotesFor, SayWhichPinsTheDeviceLacks) {
    EXPECT_EQ(PinNotes(DeviceOf(header_), options_.Frame.OutputPins), GetParam().Notes);
}

const std::string NoPortH = "ATMEGA8 has no port H: the frame sets no direction for its pins";
const std::string NoPinC7 = "ATMEGA8 has no pin C7 in its header's port table: the frame sets "
                            "no direction for it";
const std::string Avr8xPortA = ".device ATtiny3216\n.equ CPU_SPL = 0x3D\n.equ PORTA_DIR = 0x0400\n";
// The AVR32DA28's port F, whose header names PORTF_PIN<n>CTRL for all eight pins, and event
// generators for the three it has.
const std::string DaPortF = ".device AVR32DA28\n.equ CPU_SPL = 0x3D\n.equ PORTF_DIR = 0x04A0\n"
                            ".equ PORTF_PIN5CTRL = 0x04B5\n"
                            ".equ EVSYS_CHANNEL4_PORTF_PIN0_gc = (0x48<<0)\n"
                            ".equ EVSYS_CHANNEL4_PORTF_PIN1_gc = (0x49<<0)\n"
                            ".equ EVSYS_CHANNEL4_PORTF_PIN6_gc = (0x4E<<0)\n";
const std::string XmegaPortR = ".device ATxmega128A1\n.equ CPU_SPL = 61\n.equ SLEEP_CTRL = 72\n"
                               ".equ PORTR_DIR = 2016\n.equ PORTR_PIN7CTRL = 2039\n"
                               ".equ PORTA_DIR = 1536\n";

INSTANTIATE_TEST_SUITE_P(
    , PinNotesFor,
    testing::Values(
        TNoteRow{"PinsTheDeviceHas", "", {"--output-pins", "B0,C6,D7"}, {}},
        TNoteRow{"PortTheDeviceLacks", "", {"--output-pins", "D5,C0,H3"}, {NoPortH}},
        // One note for the port, not one a pin.
        TNoteRow{"PinsOfAMissingPort",
                 "",
                 {"--output-pins", "A0,A1"},
                 {"ATMEGA8 has no port A: the frame sets no direction for its pins"}},
        TNoteRow{"PinThePortLacks", "", {"--output-pins", "C7"}, {NoPinC7}},
        TNoteRow{"InLetterOrder", "", {"--output-pins", "H3,C7"}, {NoPinC7, NoPortH}},
        TNoteRow{"PortCWithoutDirectionRegister",
                 ".device ATmega8\n.equ PORTCR = 0x12\n",
                 {"--output-pins", "C0"},
                 {"ATMEGA8 has no port C: the frame sets no direction for its pins"}},
        TNoteRow{"Avr8xPortHasEveryPin", Avr8xPortA, {"--output-pins", "A7"}, {}},
        TNoteRow{"Avr8xPinTheEventSystemLacks",
                 DaPortF,
                 {"--output-pins", "F6,PF5,F0"},
                 {"AVR32DA28 has no pin F5 (its header's event system names port F's pins 0, 1, "
                  "6): the frame sets no direction for it"}},
        TNoteRow{"XmegaPortRHasTwoPins",
                 XmegaPortR,
                 {"--output-pins", "R1,R7,A7"},
                 {"ATXMEGA128A1 has no pin R7 (XMEGA's port R has pins 0 and 1): the frame sets "
                  "no direction for it"}},
        TNoteRow{"Avr8xPortTheDeviceLacks",
                 Avr8xPortA,
                 {"--output-pins", "B0"},
                 {"ATTINY3216 has no port B: the frame sets no direction for its pins"}},
        TNoteRow{"PinOfAPortWithoutItsPinTable",
                 ".device ATmega8\n.equ PORTB0 = 0\n.equ DDB0 = 0\n",
                 {"--output-pins", "B1"},
                 {"ATMEGA8 has no pin B1 in its header's port table: the frame sets no "
                  "direction for it"}},
        // The ATmega103's port C: its pins in the port table, but no DDRC.
        TNoteRow{"OutputOnlyPort",
                 ".device ATmega103\n.equ PORTC = 0x15\n.equ PORTC0 = 0\n.equ PORTC1 = 1\n",
                 {"--output-pins", "C1"},
                 {"ATMEGA103's port C is output-only, without a DDRC: the frame sets no "
                  "direction for its pins"}}),
    [](const auto& case_) { return std::string(case_.param.Name); });

struct TRegisterRow {
    const char* Name;
    std::string Register;
    TStrings Notes;
};

void PrintTo(const TRegisterRow& row, std::ostream* out) {
    *out << row.Name;
}

class RegisterNotesFor : public testing::TestWithParam<TRegisterRow> {};

TEST_P(RegisterNotesFor, SayWhenLdiCannotLoadTheRegister) {
    TFrameOptions options;
    options.RegisterName = "temp";
    options.Register = GetParam().Register;
    EXPECT_EQ(RegisterNotes(options), GetParam().Notes);
}

std::string LowRegister(const std::string& reg) {
    return "the frame loads temp with ldi, which takes R16 to R31, not " + reg +
           ": avra refuses those lines";
}

INSTANTIATE_TEST_SUITE_P(
    , RegisterNotesFor,
    testing::Values(TRegisterRow{"R0", "R0", {LowRegister("R0")}},
                    TRegisterRow{"R5", "R5", {LowRegister("R5")}},
                    TRegisterRow{"LowerCaseR15", "r15", {LowRegister("r15")}},
                    TRegisterRow{"R16", "R16", {}}, TRegisterRow{"R31", "r31", {}},
                    TRegisterRow{"PairName", "XL", {}}, TRegisterRow{"Letter", "R", {}},
                    TRegisterRow{"NotANumber", "R5x", {}}, TRegisterRow{"Empty", "", {}},
                    TRegisterRow{"Expression", "r99 x", {}}),
    [](const auto& case_) { return std::string(case_.param.Name); });

// The window's record of a failed read names no device: the notes name the file.
// The number of slots that a vector note says the frame has: "the frame has 35", or "its
// header names 126: the frame has the header's".
int SaidSlotCount(const std::string& note) {
    const std::string header = "its header names ";
    const std::size_t named = note.find(header);
    if (named != std::string::npos &&
        note.find(": the frame has the header's") != std::string::npos)
        return std::stoi(note.substr(named + header.size()));
    const std::string table = "the frame has ";
    const std::size_t has = note.find(table);
    return has == std::string::npos ? -1 : std::stoi(note.substr(has + table.size()));
}

// An XMEGA type of the table, whose 35 vectors are not its header's 126: the frame has as many
// two-word slots as the note says, from whichever table it takes.
TEST(XmegaVectorNotes, CountTheSlotsOfTheFrame) {
    const std::string fixture = std::string(QUORVANE_TEST_DATA) + "/xmega-x64a3.inc";
    const TDevice device = DeviceOf(ReadHeaderFile(fixture));
    ASSERT_EQ(device.Core, TCore::Xmega);
    ASSERT_TRUE(device.Type);
    for (const TVectorSource source : {TVectorSource::Table, TVectorSource::Default}) {
        TFrameOptions options;
        options.Vectors = source;
        const TFrame frame = MakeFrame(device, options);
        const TNotes notes = FrameNotes(device, options, ToolNoteWords);
        ASSERT_EQ(notes.size(), 1u);
        const int said = SaidSlotCount(notes[0]);
        int slots = 0;
        for (std::size_t i = 0; i < frame.Lines.size(); ++i) {
            if (frame.Lines[i].rfind("\treti ; Int vector ", 0) != 0)
                continue;
            ++slots;
            ASSERT_LT(i + 1, frame.Lines.size());
            EXPECT_EQ(frame.Lines[i + 1], "\tnop") << "slot " << slots << " is one word";
        }
        EXPECT_EQ(slots, said) << notes[0];
    }
}

TEST(FailedReadNotes, NameTheFile) {
    TFrameOptions options;
    options.OutputPins.Of('B')[1] = true;
    EXPECT_EQ(FrameNotes(DeviceFor(FailedReadOf("/folder/xdef.inc"), std::nullopt), options),
              (TStrings{"the device of xdef.inc is not in the type table: its header names no "
                        "vectors, so the frame has 7 placeholder vectors",
                        "the device of xdef.inc has no port B: the frame sets no direction for "
                        "its pins"}));
}

TEST(StandardInputNotes, NameTheFileThatTheFrameIncludesForAnUnknownType) {
    THeader header;
    header.DeviceName = "ATMEGA328PB";
    header.FileName = StandardInputFileName(header);
    EXPECT_EQ(StandardInputNotes(DeviceOf(header)),
              TStrings{"standard input names ATMEGA328PB, which is not in the type table: the "
                       "frame includes \"atmega328pbdef.inc\"; write that header's own file name "
                       "into its .INCLUDE line"});
    header.DeviceName = "ATMEGA8";
    header.FileName = StandardInputFileName(header);
    EXPECT_EQ(StandardInputNotes(DeviceOf(header)), TStrings{});
}

// The tool as a whole: the notes on standard error after the frame, the status unchanged.
class NotesOfTheTool : public test::TCoreFileTest {
protected:
    int RunCapturingErrors(TStrings args, std::string& errors) {
        args.insert(args.end(), {"-o", (dir_ / "frame.asm").string()});
        int status = 0;
        errors = test::StandardErrorOf([&] { status = cli::Run(args); });
        return status;
    }
    std::string Frame() const { return test::ReadBytes(dir_ / "frame.asm"); }
};

TEST_F(NotesOfTheTool, GoToStandardErrorUnlessQuiet) {
    const TStrings args = {"--header",      Write("m328pbdef.inc", M328pb),
                           "--vectors",     "table",
                           "--output-pins", "H3",
                           "--register",    "R5"};
    std::string errors;
    EXPECT_EQ(RunCapturingErrors(args, errors), 0);
    EXPECT_EQ(errors,
              "quorvane-cli: ATMEGA328PB is not in the type table: the frame has 7 placeholder "
              "vectors, as --vectors table asks; its header has 44; --vectors header uses them\n"
              "quorvane-cli: ATMEGA328PB has no port H: the frame sets no direction for its pins\n"
              "quorvane-cli: the frame loads rmp with ldi, which takes R16 to R31, not R5: avra "
              "refuses those lines\n");
    const std::string noted = Frame();
    TStrings quiet = args;
    quiet.push_back("--quiet");
    EXPECT_EQ(RunCapturingErrors(quiet, errors), 0);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(Frame(), noted);
}

TEST_F(NotesOfTheTool, NoneWhereTheFrameUsesTheHeadersVectors) {
    const std::string header = Write("m328pbdef.inc", M328pb);
    std::string errors;
    for (const TStrings& mode : {TStrings{}, HeaderMode}) {
        TStrings args = {"--header", header};
        args.insert(args.end(), mode.begin(), mode.end());
        EXPECT_EQ(RunCapturingErrors(args, errors), 0);
        EXPECT_EQ(errors, "");
        EXPECT_NE(Frame().find("\treti ; Int vector 44: SPMRaddr\r\n"), std::string::npos);
    }
}

TEST_F(NotesOfTheTool, HeaderModeFrameNamesTheVectors) {
    const std::string header = Write("m328pbdef.inc", M328pb);
    std::string errors;
    ASSERT_EQ(RunCapturingErrors({"--header", header, "--vectors", "header"}, errors), 0);
    EXPECT_EQ(errors, "");
    const std::string text = Frame();
    EXPECT_NE(text.find(".ORG $0000\r\n\tjmp Main ; Reset vector\r\n\treti ; Int vector 1: "
                        "INT0addr, External Interrupt 0\r\n\tnop\r\n\treti ; Int vector 2\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\treti ; Int vector 44: SPMRaddr\r\n\tnop\r\n;\r\n;\r\n"),
              std::string::npos);
}

} // namespace
} // namespace quorvane::cli
