// The source frame: whole frames against hand-written references, the conditional rows and the
// line counts they give, the lines that the header's core and names decide, inserted texts,
// and the file form.
#include "generate/SourceFrame.h"

#include "device/DeviceTypes.h"
#include "device/PortTable.h"
#include "header/LineScanner.h"
#include "tests/device/NamedRows.h"
#include "tests/generate/DeviceFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::test {
namespace {

std::string RuleLine() {
    return "; " + std::string(44, '=');
}
const char* const ServicesTitle = ";     I N T E R R U P T   S E R V I C E S";
const char* const MainTitle = ";     M A I N    P R O G R A M    I N I T";
const char* const OtherInits = "; [Add all other init routines here]";

// A reference frame in tests/data: one line of the frame per line of the file.
TLines ReadReference(const std::string& name) {
    std::ifstream in(std::string(QUORVANE_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open reference " << name;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TLines lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
        // A reference saved with CR LF would hide the frame's own line ends from the tests.
        EXPECT_EQ(lines.back().find('\r'), std::string::npos)
            << name << " line " << lines.size() << " holds a CR";
    }
    EXPECT_EQ(start, text.size()) << name << " must end with a line end";
    return lines;
}

void ExpectSameLines(const TLines& actual, const TLines& expected) {
    EXPECT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

template <class T = std::string>
std::vector<T> Concat(std::initializer_list<std::vector<T>> parts) {
    std::vector<T> all;
    for (const std::vector<T>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A frame's inputs in a few words. A known type is looked up in the type table; any other
// frame has no type.
struct TSetup {
    TSetup(std::string type = "", bool typeKnown = false, bool interrupts = true, bool spl = false,
           bool sph = false, std::string ports = "")
        : Type(std::move(type)), TypeKnown(typeKnown), Interrupts(interrupts), Spl(spl), Sph(sph),
          Ports(std::move(ports)) {}

    std::string Type;
    bool TypeKnown;
    bool Interrupts;
    bool Spl;
    bool Sph;
    std::string Ports; // letters present in the port table
};

std::optional<TTypeRow> TypeOf(const TSetup& setup) {
    if (!setup.TypeKnown)
        return std::nullopt;
    std::optional<TTypeRow> type = FindAvrType(setup.Type);
    EXPECT_TRUE(type) << setup.Type;
    return type;
}

// A classic header of those facts: every port of the setup with all its pins in the port table,
// its DDR register and every direction bit named DD<x><n>.
THeader HeaderOf(const TSetup& setup) {
    std::string text = ".device X\n.equ SRAM_START = 0x100\n";
    if (setup.Spl)
        text += ".equ SPL = 0x3d\n";
    if (setup.Sph)
        text += ".equ SPH = 0x3e\n";
    for (const char letter : setup.Ports) {
        const std::string port(1, letter);
        text += ".equ DDR" + port + " = 0x17\n";
        for (int bit = 0; bit < 8; ++bit)
            text += ".equ PORT" + port + std::to_string(bit) + " = 0\n.equ DD" + port +
                    std::to_string(bit) + " = 0\n";
    }
    THeader header = ScanHeaderText(text);
    header.FileName = "x.inc";
    return header;
}

TLines BuildFrom(const TSetup& setup) {
    TFrameOptions options;
    options.UsesInterrupts = setup.Interrupts;
    return BuildSourceFrame(DeviceFor(HeaderOf(setup), TypeOf(setup)), options);
}

// Output pins from a list such as "A1B0B3".
TOutputPins Pins(const std::string& list) {
    TOutputPins pins;
    for (std::size_t i = 0; i + 1 < list.size(); i += 2)
        pins.Of(list[i])[static_cast<std::size_t>(list[i + 1] - '0')] = true;
    return pins;
}

// The facts of the worked ATmega8 example, as a read of its header gives them.
THeader Atmega8Header() {
    THeader header = ScanHeaderText(".device ATmega8\n.equ SPH = 0x3e\n.equ SPL = 0x3d\n"
                                    ".equ MCUCR = 0x35\n.equ DDRB = 0x17\n.equ DDRD = 0x11\n"
                                    ".equ PORTB0 = 0\n.equ PORTB1 = 1\n.equ PORTD0 = 0\n"
                                    ".equ DDB0 = 0\n.equ DDB1 = 1\n.equ SRAM_START = 0x0060\n");
    header.FileName = "m8def.inc";
    return header;
}

TFrameOptions Atmega8Options() {
    TFrameOptions options;
    options.OutputPins = Pins("B0B1");
    return options;
}

TLines Atmega8Frame() {
    return BuildSourceFrame(DeviceFor(Atmega8Header(), FindAvrType("ATMEGA8")), Atmega8Options());
}

// Whether `part` stands in `lines` as a run of consecutive lines.
bool HasRun(const TLines& lines, const TLines& part) {
    return std::search(lines.begin(), lines.end(), part.begin(), part.end()) != lines.end();
}

using FrameTest = ::testing::Test;

TEST_F(FrameTest, Atmega8ExampleMatchesItsReferenceLineByLine) {
    const TLines lines = Atmega8Frame();
    ASSERT_EQ(lines.size(), 121U);
    ExpectSameLines(lines, ReadReference("frame-atmega8.txt"));

    EXPECT_EQ(lines[9], ".INCLUDE \"m8def.inc\" ; Header for ATMEGA8");
    EXPECT_EQ(lines[9].size(), 41U);
    EXPECT_EQ(lines[50], ".DEF rmp = R16 ; Multipurpose register");
    EXPECT_EQ(lines[50].size(), 38U);
    EXPECT_EQ(lines[57], ".ORG  0X0060");
    EXPECT_EQ(lines[57].size(), 12U);
    EXPECT_EQ(lines[65], ".ORG $0000");
    EXPECT_EQ(lines[66], "\trjmp Main ; Reset vector");
    EXPECT_EQ(lines[67], "\treti ; Int vector 1");
    EXPECT_EQ(lines[84], "\treti ; Int vector 18");
    EXPECT_EQ(lines[85], ";");
    for (std::size_t i = 67; i <= 84; ++i)
        EXPECT_EQ(lines[i].rfind("\treti ; Int vector ", 0), 0U) << "line " << i + 1;
    EXPECT_EQ(lines[96], "Main:");
    EXPECT_EQ(TLines(lines.begin() + 97, lines.begin() + 102),
              (TLines{"; Init stack", "\tldi rmp, HIGH(RAMEND) ; Init MSB stack", "\tout SPH,rmp",
                      "\tldi rmp, LOW(RAMEND) ; Init LSB stack", "\tout SPL,rmp"}));
    EXPECT_EQ(TLines(lines.begin() + 102, lines.begin() + 105),
              (TLines{"; Init Port B", "\tldi rmp,(1<<DDB0)|(1<<DDB1) ; Direction Port B",
                      "\tout DDRB,rmp"}));
    EXPECT_EQ(lines[103].size(), 47U);
    EXPECT_EQ(lines[105], OtherInits);
    EXPECT_EQ(TLines(lines.begin() + 106, lines.begin() + 109),
              (TLines{"\tldi rmp,1<<SE ; enable sleep", "\tout MCUCR,rmp", "\tsei"}));
}

// Each port's boxes make that port's value, and nothing else of the frame changes.
TEST_F(FrameTest, EachPortsBoxesMakeItsOwnValue) {
    THeader header = Atmega8Header();
    NotePortSymbol(header.Ports, "PORTA3");
    TFrameOptions options;
    options.OutputPins = Pins("A3B0B1");
    const TLines lines = BuildSourceFrame(DeviceFor(header, FindAvrType("ATMEGA8")), options);
    EXPECT_TRUE(
        HasRun(lines, {"; Init Port A", "\tldi rmp,(1<<3) ; Direction Port A", "\tout DDRA,rmp",
                       "; Init Port B", "\tldi rmp,(1<<DDB0)|(1<<DDB1) ; Direction Port B"}));
    options.OutputPins = {};
    const TLines cleared = BuildSourceFrame(DeviceFor(header, FindAvrType("ATMEGA8")), options);
    EXPECT_TRUE(HasRun(cleared, {"\tldi rmp,0 ; Direction Port A", "\tout DDRA,rmp",
                                 "; Init Port B", "\tldi rmp,0 ; Direction Port B"}));
    ASSERT_EQ(cleared.size(), lines.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        differing += lines[i] != cleared[i];
    EXPECT_EQ(differing, 2u);
}

// "Update" on a fresh window: nothing read, no type, no ports, no SRAM.
TEST_F(FrameTest, DefaultFrameMatchesItsReference) {
    const TLines lines = BuildSourceFrame(DeviceFor(THeader{}, std::nullopt), TFrameOptions{});
    ASSERT_EQ(lines.size(), 101U);
    ExpectSameLines(lines, ReadReference("frame-default.txt"));

    EXPECT_EQ(lines[9], ".INCLUDE \"\" ; Header for ");
    EXPECT_EQ(lines[9].size(), 25U);
    EXPECT_EQ(lines[56], "; This device has no SRAM: its header defines no SRAM_START");
    EXPECT_EQ(lines[64], "\trjmp Main ; Reset vector");
    EXPECT_EQ(lines[71], "\treti ; Int vector 7");
    EXPECT_EQ(lines[72], ";");
    EXPECT_EQ(lines[73], ";");
    EXPECT_EQ(lines[74], RuleLine());
    EXPECT_EQ(lines[75], ServicesTitle);
    EXPECT_EQ(lines[84], "Main:");
    EXPECT_EQ(lines[85], OtherInits);
}

TEST_F(FrameTest, MinimalFrameMatchesItsReference) {
    TFrameOptions options;
    options.UsesInterrupts = false;
    const TLines lines = BuildSourceFrame(DeviceFor(THeader{}, std::nullopt), options);
    ASSERT_EQ(lines.size(), 82U);
    ExpectSameLines(lines, ReadReference("frame-minimal.txt"));

    EXPECT_EQ(lines[59], ";        R E S E T    V E C T O R");
    EXPECT_EQ(lines[63], ".ORG $0000");
    EXPECT_EQ(lines[64], "\trjmp Main ; Reset vector");
    EXPECT_EQ(lines[65], ";");
    EXPECT_EQ(lines[67], MainTitle);
    EXPECT_EQ(lines[70], "Main:");
    EXPECT_EQ(lines[71], OtherInits);
    EXPECT_EQ(TLines(lines.end() - 5, lines.end() - 2),
              (TLines{"Loop:", "\trjmp loop ; go back to loop", ";"}));
}

struct TCountRow : TNamedRow {
    TSetup Setup;
    std::size_t Lines;
};

class FrameLineCount : public ::testing::TestWithParam<TCountRow> {};

TEST_P(FrameLineCount, FollowsTheConditionalRows) {
    EXPECT_EQ(BuildFrom(GetParam().Setup).size(), GetParam().Lines);
}

// Interrupts add 5 lines, and the vector rows: 14 without a known type, 6 + vectors with one,
// 6 + 2 x vectors with long jumps. SPL adds 3, SPL with SPH 5, each of ports A and B 3.
INSTANTIATE_TEST_SUITE_P(
    , FrameLineCount,
    ::testing::Values(
        TCountRow{"OffUnknown", {"", false, false}, 84},
        TCountRow{"OnUnknown", {"", false, true}, 103},
        TCountRow{"OffKnownShortJumps", {"ATMEGA8", true, false}, 84},
        TCountRow{"OffKnownLongJumps", {"ATMEGA640", true, false}, 84},
        TCountRow{"OnKnownShortJumps", {"ATMEGA8", true, true}, 113},
        TCountRow{"OnKnownLongJumps", {"ATMEGA640", true, true}, 207},
        TCountRow{"OnKnownTwoLongVectors", {"AT86RF401", true, true}, 99},
        TCountRow{"OnKnownNoVectors", {"ATTINY10", true, true}, 95},
        TCountRow{"OnNoType", {"ATMEGA640", false, true}, 103},
        TCountRow{"OffSpl", {"", false, false, true, false}, 87},
        TCountRow{"OffSplSph", {"", false, false, true, true}, 89},
        TCountRow{"OffSphWithoutSpl", {"", false, false, false, true}, 84},
        TCountRow{"OffPortA", {"", false, false, false, false, "A"}, 87},
        TCountRow{"OffPortB", {"", false, false, false, false, "B"}, 87},
        TCountRow{"OffBothPorts", {"", false, false, false, false, "BA"}, 90},
        TCountRow{"OffOtherPortsOnly", {"", false, false, false, false, "CDEF"}, 84},
        TCountRow{"OnUnknownAll", {"", false, true, true, true, "AB"}, 114},
        TCountRow{"OffKnownAll", {"ATMEGA8", true, false, true, true, "AB"}, 95},
        TCountRow{"Atmega8Example", {"ATMEGA8", true, true, true, true, "B"}, 121},
        TCountRow{"OnKnownLongJumpsAll", {"ATMEGA2560", true, true, true, true, "AB"}, 218}),
    TRowName{});

TLines VectorLines(int count, bool nop) {
    TLines lines;
    for (int n = 1; n <= count; ++n) {
        lines.push_back("\treti ; Int vector " + std::to_string(n));
        if (nop)
            lines.push_back("\tnop");
    }
    return lines;
}

TLines AfterVectorsOn() {
    return {";", RuleLine(), ServicesTitle};
}
TLines AfterVectorsOff() {
    return {";", RuleLine(), MainTitle};
}
const char* const Rjmp = "\trjmp Main ; Reset vector";
const char* const Jmp = "\tjmp Main ; Reset vector";

struct TVectorRow : TNamedRow {
    TSetup Setup;
    TLines Expected; // the lines that follow ".ORG $0000"
};

class FrameVectorTable : public ::testing::TestWithParam<TVectorRow> {};

TEST_P(FrameVectorTable, FollowsTypeAndInterrupts) {
    const TLines lines = BuildFrom(GetParam().Setup);
    const auto org = std::find(lines.begin(), lines.end(), ".ORG $0000");
    ASSERT_NE(org, lines.end());
    ASSERT_GE(lines.end() - org - 1, static_cast<std::ptrdiff_t>(GetParam().Expected.size()));
    ExpectSameLines(
        TLines(org + 1, org + 1 + static_cast<std::ptrdiff_t>(GetParam().Expected.size())),
        GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    , FrameVectorTable,
    ::testing::Values(
        TVectorRow{"UnknownOn",
                   {"", false, true},
                   Concat({{Rjmp}, VectorLines(7, false), {";"}, AfterVectorsOn()})},
        TVectorRow{"UnknownOff", {"", false, false}, Concat({{Rjmp}, AfterVectorsOff()})},
        // A device name alone is no type: the frame takes the type it is given.
        TVectorRow{"NoTypeGiven",
                   {"ATMEGA2560", false, true},
                   Concat({{Rjmp}, VectorLines(7, false), {";"}, AfterVectorsOn()})},
        TVectorRow{"ShortJumpsOn",
                   {"ATMEGA8", true, true},
                   Concat({{Rjmp}, VectorLines(18, false), AfterVectorsOn()})},
        TVectorRow{"ShortJumpsOff", {"ATMEGA8", true, false}, Concat({{Rjmp}, AfterVectorsOff()})},
        TVectorRow{"LongJumpsOn",
                   {"ATMEGA640", true, true},
                   Concat({{Jmp}, VectorLines(56, true), AfterVectorsOn()})},
        TVectorRow{"LongJumpsOff", {"ATMEGA640", true, false}, Concat({{Jmp}, AfterVectorsOff()})},
        TVectorRow{"NoVectorsOn", {"ATTINY10", true, true}, Concat({{Rjmp}, AfterVectorsOn()})},
        TVectorRow{"TwoLongVectors",
                   {"AT86RF401", true, true},
                   Concat({{Jmp}, VectorLines(2, true), AfterVectorsOn()})},
        TVectorRow{"TenVectors",
                   {"AT90S2313", true, true},
                   Concat({{Rjmp}, VectorLines(10, false), AfterVectorsOn()})}),
    TRowName{});

TEST_F(FrameTest, VectorNumbersPastNineTakeTwoDigits) {
    const TLines lines = BuildFrom({"AT90S2313", true, true});
    const auto tenth = std::find(lines.begin(), lines.end(), "\treti ; Int vector 10");
    ASSERT_NE(tenth, lines.end());
    EXPECT_EQ(*(tenth - 1), "\treti ; Int vector 9");
    EXPECT_EQ(*(tenth + 1), ";");
}

TEST_F(FrameTest, NegativeVectorCountWritesNoVectorLine) {
    const TLines lines = BuildSourceFrame(DeviceFor(HeaderOf({}), TTypeRow{"ODD", "odd", -3, true}),
                                          TFrameOptions{});
    const auto org = std::find(lines.begin(), lines.end(), ".ORG $0000");
    ASSERT_NE(org, lines.end());
    ExpectSameLines(TLines(org + 1, org + 5), Concat({{Jmp}, AfterVectorsOn()}));
    EXPECT_EQ(lines.size(), 95U);
}

struct TInitRow : TNamedRow {
    TSetup Setup;
    std::string RegisterName;
    std::string Pins; // as Pins() takes them
    TLines Expected;  // between "Main:" and the line for other init routines
};

class FrameInitSection : public ::testing::TestWithParam<TInitRow> {};

TEST_P(FrameInitSection, WritesStackAndPortLines) {
    const TInitRow& row = GetParam();
    TFrameOptions options;
    options.RegisterName = row.RegisterName;
    options.OutputPins = Pins(row.Pins);
    const TLines lines = BuildSourceFrame(DeviceFor(HeaderOf(row.Setup), std::nullopt), options);
    const auto main = std::find(lines.begin(), lines.end(), "Main:");
    const auto others = std::find(lines.begin(), lines.end(), OtherInits);
    ASSERT_NE(main, lines.end());
    ASSERT_NE(others, lines.end());
    ASSERT_LT(main, others);
    ExpectSameLines(TLines(main + 1, others), row.Expected);
}

const TLines StackLines = {"; Init stack", "\tldi rmp, HIGH(RAMEND) ; Init MSB stack",
                           "\tout SPH,rmp", "\tldi rmp, LOW(RAMEND) ; Init LSB stack",
                           "\tout SPL,rmp"};

INSTANTIATE_TEST_SUITE_P(
    , FrameInitSection,
    ::testing::Values(
        TInitRow{"Nothing", {}, "rmp", "", {}},
        TInitRow{"SplOnly",
                 {"", false, true, true, false},
                 "rmp",
                 "",
                 {"; Init stack", "\tldi rmp, LOW(RAMEND) ; Init LSB stack", "\tout SPL,rmp"}},
        TInitRow{"SplAndSph", {"", false, true, true, true}, "rmp", "", StackLines},
        TInitRow{"SphWithoutSpl", {"", false, true, false, true}, "rmp", "", {}},
        TInitRow{"PortANoPinChecked",
                 {"", false, true, false, false, "A"},
                 "rmp",
                 "",
                 {"; Init Port A", "\tldi rmp,0 ; Direction Port A", "\tout DDRA,rmp"}},
        TInitRow{"PortBOnly",
                 {"", false, true, false, false, "B"},
                 "rmp",
                 "A1B0B3",
                 {"; Init Port B", "\tldi rmp,(1<<DDB0)|(1<<DDB3) ; Direction Port B",
                  "\tout DDRB,rmp"}},
        // Port B arrived first in the header; port A is still written first.
        TInitRow{"PortAThenPortB",
                 {"", false, true, false, false, "BA"},
                 "rmp",
                 "A1A2",
                 {"; Init Port A", "\tldi rmp,(1<<DDA1)|(1<<DDA2) ; Direction Port A",
                  "\tout DDRA,rmp", "; Init Port B", "\tldi rmp,0 ; Direction Port B",
                  "\tout DDRB,rmp"}},
        TInitRow{"OtherPortsWithoutPins", {"", false, true, false, false, "CD"}, "rmp", "", {}},
        // Past port B, a port gets its block where one of its pins is asked for.
        TInitRow{"OtherPortWithAPin",
                 {"", false, true, false, false, "BCD"},
                 "rmp",
                 "D6",
                 {"; Init Port B", "\tldi rmp,0 ; Direction Port B", "\tout DDRB,rmp",
                  "; Init Port D", "\tldi rmp,(1<<DDD6) ; Direction Port D", "\tout DDRD,rmp"}},
        TInitRow{"StackThenPorts",
                 {"", false, false, true, true, "AB"},
                 "rmp",
                 "B7",
                 Concat({StackLines,
                         {"; Init Port A", "\tldi rmp,0 ; Direction Port A", "\tout DDRA,rmp",
                          "; Init Port B", "\tldi rmp,(1<<DDB7) ; Direction Port B",
                          "\tout DDRB,rmp"}})},
        TInitRow{"EmptyRegisterName",
                 {"", false, true, true, true, "A"},
                 "",
                 "",
                 {"; Init stack", "\tldi , HIGH(RAMEND) ; Init MSB stack", "\tout SPH,",
                  "\tldi , LOW(RAMEND) ; Init LSB stack", "\tout SPL,", "; Init Port A",
                  "\tldi ,0 ; Direction Port A", "\tout DDRA,"}},
        TInitRow{"OtherRegisterName",
                 {"", false, true, true, false, "B"},
                 "temp",
                 "",
                 {"; Init stack", "\tldi temp, LOW(RAMEND) ; Init LSB stack", "\tout SPL,temp",
                  "; Init Port B", "\tldi temp,0 ; Direction Port B", "\tout DDRB,temp"}}),
    TRowName{});

struct TInsertRow : TNamedRow {
    std::string HeaderFileName;
    std::string DeviceName;
    std::string SramStart;
    std::string RegisterName;
    std::string Register;
    TLines Expected; // rows 10, 51 and 58, and the last stack line
};

class FrameInsertedTexts : public ::testing::TestWithParam<TInsertRow> {};

TEST_P(FrameInsertedTexts, GoInExactlyAsTheyAre) {
    const TInsertRow& row = GetParam();
    THeader header;
    header.FileName = row.HeaderFileName;
    header.DeviceName = row.DeviceName;
    header.SramStart = row.SramStart;
    header.HasSPL = true;
    TFrameOptions options;
    options.RegisterName = row.RegisterName;
    options.Register = row.Register;
    const TLines lines = BuildSourceFrame(DeviceFor(header, std::nullopt), options);
    const auto others = std::find(lines.begin(), lines.end(), OtherInits);
    ASSERT_NE(others, lines.end());
    EXPECT_EQ((TLines{lines[9], lines[50], lines[57], *(others - 1)}), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FrameInsertedTexts,
    ::testing::Values(
        TInsertRow{"AllEmpty",
                   "",
                   "",
                   "",
                   "",
                   "",
                   {".INCLUDE \"\" ; Header for ", ".DEF  =  ; Multipurpose register", ".ORG ",
                    "\tout SPL,"}},
        TInsertRow{"Unusual",
                   "my def.inc",
                   "ATMEGA8 ; COMMENT",
                   "  0X60 ; X ",
                   " r 1 ",
                   "R99",
                   {".INCLUDE \"my def.inc\" ; Header for ATMEGA8 ; COMMENT",
                    ".DEF  r 1  = R99 ; Multipurpose register", ".ORG   0X60 ; X ",
                    "\tout SPL, r 1 "}},
        TInsertRow{"TypedRegister",
                   "m8def.inc",
                   "ATMEGA8",
                   " 0X0060",
                   "temp",
                   "r31",
                   {".INCLUDE \"m8def.inc\" ; Header for ATMEGA8",
                    ".DEF temp = r31 ; Multipurpose register", ".ORG  0X0060", "\tout SPL,temp"}},
        TInsertRow{"HighBytes",
                   "\xE4.inc",
                   "\xB5\xFF",
                   "\x80",
                   "\xE9",
                   "\xF6",
                   {".INCLUDE \"\xE4.inc\" ; Header for \xB5\xFF",
                    ".DEF \xE9 = \xF6 ; Multipurpose register", ".ORG \x80", "\tout SPL,\xE9"}}),
    TRowName{});

struct TFileFormRow : TNamedRow {
    TLines Lines;
    std::string Expected;
};

class FrameFileForm : public ::testing::TestWithParam<TFileFormRow> {};

TEST_P(FrameFileForm, EndsEveryLineWithCrLf) {
    EXPECT_EQ(LinesToCrLfText(GetParam().Lines), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FrameFileForm,
    ::testing::Values(
        TFileFormRow{"NoLines", {}, ""}, TFileFormRow{"OneEmptyLine", {""}, "\r\n"},
        TFileFormRow{"OneLine", {";"}, ";\r\n"},
        TFileFormRow{"EmptyLinesKept", {"a", "", "", "b"}, "a\r\n\r\n\r\nb\r\n"},
        TFileFormRow{"TabsAndBlanksKept", {"\tsei", ".ORG ", "  "}, "\tsei\r\n.ORG \r\n  \r\n"}),
    TRowName{});

TEST_F(FrameTest, FileFormOfTheAtmega8ExampleIsItsReferenceWithCrLf) {
    const std::string text = LinesToCrLfText(Atmega8Frame());
    std::string expected;
    for (const std::string& line : ReadReference("frame-atmega8.txt"))
        expected += line + "\r\n";
    // The reference holds no CR (ReadReference checks), so this is CR LF after each of its 121
    // lines and nowhere else.
    EXPECT_EQ(text, expected);
}

// The lines that the header decides, from the small headers in tests/data.
THeader Fixture(const std::string& name) {
    std::ifstream in(std::string(QUORVANE_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << name;
    THeader header = ScanHeaderText(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    header.FileName = name;
    return header;
}

struct TDeviceRow : TNamedRow {
    std::string Header; // a fixture, or a header text of a few lines
    std::string Pins;
    std::vector<TLines> Runs;        // each stands in the frame
    std::vector<std::string> Absent; // none of these lines does
};

class FrameFitsItsDevice : public ::testing::TestWithParam<TDeviceRow> {};

TEST_P(FrameFitsItsDevice, WritesItsLines) {
    const TDeviceRow& row = GetParam();
    const THeader header = row.Header.find('\n') == std::string::npos ? Fixture(row.Header)
                                                                      : ScanHeaderText(row.Header);
    TFrameOptions options;
    options.OutputPins = Pins(row.Pins);
    const TLines lines =
        BuildSourceFrame(DeviceFor(header, FindAvrType(header.DeviceName)), options);
    for (const TLines& run : row.Runs)
        EXPECT_TRUE(HasRun(lines, run)) << "missing: " << run.front();
    for (const std::string& line : row.Absent)
        EXPECT_EQ(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

const TLines Avr8xStack = {"; Init stack", "\tldi rmp, HIGH(RAMEND) ; Init MSB stack",
                           "\tout CPU_SPH,rmp", "\tldi rmp, LOW(RAMEND) ; Init LSB stack",
                           "\tout CPU_SPL,rmp"};
const TLines ModernSram = {".DSEG", ".ORG SRAM_START",
                           "; Format: Label: .BYTE N ; reserve N Bytes from Label:"};

INSTANTIATE_TEST_SUITE_P(
    , FrameFitsItsDevice,
    ::testing::Values(
        TDeviceRow{"SleepInSmcr",
                   ".equ SMCR = 0x33\n.equ MCUCR = 0x35\n",
                   "",
                   {{"\tldi rmp,1<<SE ; enable sleep", "\tout SMCR,rmp", "\tsei"}},
                   {"\tout MCUCR,rmp"}},
        TDeviceRow{"SleepInMcucr",
                   ".equ MCUCR = 0x35\n.equ MCUCS = 0x07\n",
                   "",
                   {{"\tldi rmp,1<<SE ; enable sleep", "\tout MCUCR,rmp"}},
                   {}},
        TDeviceRow{"SleepInMcucs",
                   ".equ\tMCUCS\t=$07\n",
                   "",
                   {{"\tldi rmp,1<<SE ; enable sleep", "\tout MCUCS,rmp"}},
                   {"\tout MCUCR,rmp"}},
        TDeviceRow{"NoSram",
                   "no-sram.inc",
                   "",
                   {{";", "; This device has no SRAM: its header defines no SRAM_START", ";"}},
                   {".DSEG", ".ORG "}},
        TDeviceRow{"PackDirectionBits",
                   "classic-pack.inc",
                   "A0A7B0B3",
                   {{"; Init Port A", "\tldi rmp,(1<<DDRA0)|(1<<DDRA7) ; Direction Port A",
                     "\tout DDRA,rmp", "; Init Port B",
                     "\tldi rmp,(1<<DDRB0)|(1<<DDRB3) ; Direction Port B", "\tout DDRB,rmp",
                     "; [Add all other init routines here]"}},
                   {}},
        // The ATtiny28's header names port D's pins PD0 to PD7 and its direction bits DDD0 to
        // DDD7, but no PORTD0: the direction register and its bits make the port.
        TDeviceRow{"PortPastBByItsDirectionBits",
                   ".equ\tDDRD\t=$11\n.equ\tDDD0\t=0\n.equ\tDDD7\t=7\n.equ\tPD0\t=0\n",
                   "D0D7",
                   {{"; Init Port D", "\tldi rmp,(1<<DDD0)|(1<<DDD7) ; Direction Port D",
                     "\tout DDRD,rmp"}},
                   {}},
        // A DDR register alone, with no pin of its port named anywhere, makes no port.
        TDeviceRow{"DirectionRegisterIsNoPort",
                   ".equ\tDDRC\t= 0x07\n.equ\tPORTB0\t= 0\n",
                   "C1",
                   {},
                   {"; Init Port C"}},
        // PORTCR names port C in the port table; without a DDRC there is no port C.
        TDeviceRow{"PortRegisterIsNoPort", "classic-pack.inc", "C1", {}, {"; Init Port C"}},
        TDeviceRow{"PortsPastBAndPastTheIoSpace",
                   "mega-ports.inc",
                   "B7D5H3",
                   {{"; Init Port B", "\tldi rmp,(1<<DDB7) ; Direction Port B", "\tout DDRB,rmp",
                     "; Init Port D", "\tldi rmp,(1<<DDD5) ; Direction Port D", "\tout DDRD,rmp",
                     "; Init Port H", "\tldi rmp,(1<<DDH3) ; Direction Port H", "\tsts DDRH,rmp"},
                    {"\tldi rmp,1<<SE ; enable sleep", "\tout SMCR,rmp"}},
                   {}},
        TDeviceRow{
            "Avr8x",
            "avr8x-tn816.inc",
            "A0A3B7",
            {ModernSram, Concat({{"Main:"},
                                 Avr8xStack,
                                 {"; Init Port A", "\tldi rmp,(1<<0)|(1<<3) ; Direction Port A",
                                  "\tout VPORTA_DIR,rmp", "; Init Port B",
                                  "\tldi rmp,(1<<7) ; Direction Port B", "\tout VPORTB_DIR,rmp",
                                  "; [Add all other init routines here]",
                                  "\tldi rmp,SLPCTRL_SEN_bm ; enable sleep",
                                  "\tsts SLPCTRL_CTRLA,rmp", "\tsei"}})},
            {"\tout SPL,rmp", "\tout MCUCR,rmp"}},
        // R7 is left out: XMEGA's port R has two pins.
        TDeviceRow{"Xmega",
                   "xmega-x128d3.inc",
                   "B1R0R7",
                   {ModernSram,
                    {"; Init Port A", "\tldi rmp,0 ; Direction Port A", "\tsts PORTA_DIR,rmp",
                     "; Init Port B", "\tldi rmp,(1<<1) ; Direction Port B", "\tsts PORTB_DIR,rmp",
                     "; Init Port R", "\tldi rmp,(1<<0) ; Direction Port R", "\tsts PORTR_DIR,rmp"},
                    {"\tldi rmp,SLEEP_SEN_bm ; enable sleep", "\tsts SLEEP_CTRL,rmp",
                     "\tldi rmp,PMIC_HILVLEN_bm|PMIC_MEDLVLEN_bm|PMIC_LOLVLEN_bm ; enable all "
                     "interrupt levels",
                     "\tsts PMIC_CTRL,rmp", "\tsei"}},
                   {"\tout VPORTB_DIR,rmp"}},
        // The AVR32DA28's header names PORTF_PIN<n>CTRL for all eight pins, and its event
        // system the three that port F has: PF5 is left out.
        TDeviceRow{"Avr8xPinsTheEventSystemNames",
                   ".device AVR32DA28\n.equ CPU_SPL = 61\n.equ CPU_SPH = 62\n"
                   ".equ SLPCTRL_CTRLA = 80\n.equ PORTA_DIR = 1024\n.equ PORTF_DIR = 1184\n"
                   ".equ PORTF_PIN5CTRL = 1205\n"
                   ".equ EVSYS_CHANNEL4_PORTF_PIN0_gc = (0x48<<0)\n"
                   ".equ EVSYS_CHANNEL5_PORTF_PIN6_gc = (0x4E<<0)\n",
                   "A5F0F5F6",
                   {{"; Init Port A", "\tldi rmp,(1<<5) ; Direction Port A", "\tout VPORTA_DIR,rmp",
                     "; Init Port F", "\tldi rmp,(1<<0)|(1<<6) ; Direction Port F",
                     "\tout VPORTF_DIR,rmp"}},
                   {}},
        // A type the table lacks takes its header's vectors: 25 one-word slots after the reset.
        TDeviceRow{"UnknownTypeTakesHeaderVectors",
                   "avr8x-tn816.inc",
                   "",
                   {{"\trjmp Main ; Reset vector", "\treti ; Int vector 1: CRCSCAN_NMI_vect",
                     "\treti ; Int vector 2: BOD_VLM_vect"},
                    {"\treti ; Int vector 25", ";", ";"}},
                   {"\treti ; Int vector 26"}},
        TDeviceRow{"TwoWordSlotsOfAnUnknownType",
                   "xmega-x128d3.inc",
                   "",
                   {{"\tjmp Main ; Reset vector",
                     "\treti ; Int vector 1: OSC_XOSCF_vect, External "
                     "Oscillator Failure Interrupt (NMI)",
                     "\tnop"},
                    {"\treti ; Int vector 113", "\tnop", ";", ";"}},
                   {"\treti ; Int vector 114"}}),
    TRowName{});

// Where a header defines SMCR, the frame differs from the one without it in the sleep line
// alone.
TEST_F(FrameTest, SmcrChangesOnlyTheSleepLine) {
    const std::string text = ".device ATmega328P\n.equ SPH = 0x3e\n.equ SPL = 0x3d\n"
                             ".equ MCUCR = 0x35\n.equ PORTB0 = 0\n.equ DDRB = 0x04\n"
                             ".equ DDB0 = 0\n.equ SRAM_START = 0x0100\n";
    const TLines without = BuildSourceFrame(
        DeviceFor(ScanHeaderText(text), FindAvrType("ATMEGA328P")), Atmega8Options());
    const TLines with = BuildSourceFrame(
        DeviceFor(ScanHeaderText(text + ".equ SMCR = 0x33\n"), FindAvrType("ATMEGA328P")),
        Atmega8Options());
    ASSERT_EQ(with.size(), without.size());
    std::vector<std::size_t> differing;
    for (std::size_t i = 0; i < with.size(); ++i) {
        if (with[i] != without[i])
            differing.push_back(i);
    }
    ASSERT_EQ(differing.size(), 1u);
    EXPECT_EQ(without[differing[0]], "\tout MCUCR,rmp");
    EXPECT_EQ(with[differing[0]], "\tout SMCR,rmp");
}

} // namespace
} // namespace quorvane::test
