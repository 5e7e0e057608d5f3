// The source frame: whole frames against hand-written references, the conditional rows and the
// line counts they give, the fixed rows' lengths and tabs, inserted texts, and the file form.
#include "generate/SourceFrame.h"

#include "device/IntU.h"
#include "device/PortsU.h"
#include "generate/DirectionMask.h"
#include "generate/Update.h"
#include "tests/device/CoreTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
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

// A frame's inputs in a few words. A non-empty Type is looked up, so CurrentAvr holds its row
// whether or not the settings call the type known.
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

TLines BuildFrom(const TSetup& setup) {
    if (!setup.Type.empty()) {
        EXPECT_TRUE(FindAvrType(setup.Type)) << setup.Type;
    }
    for (const char letter : setup.Ports)
        NotePortSymbol(std::string("PORT") + letter + "0");
    TGenerationSettings settings;
    settings.HeaderFileName = "x.inc";
    settings.DeviceName = "X";
    settings.SramStart = " 0X100";
    settings.DirMaskA = "0";
    settings.DirMaskB = "0";
    settings.HasSPL = setup.Spl;
    settings.HasSPH = setup.Sph;
    settings.TypeKnown = setup.TypeKnown;
    TFrameOptions options;
    options.UsesInterrupts = setup.Interrupts;
    return BuildSourceFrame(settings, options);
}

// The inputs of the worked ATmega8 example, as the header scan and "Update" leave them.
TGenerationSettings Atmega8Settings() {
    EXPECT_TRUE(FindAvrType("ATMEGA8"));
    NotePortSymbol("PORTB0");
    NotePortSymbol("PORTB1");
    NotePortSymbol("PORTD0");
    TGenerationSettings settings;
    settings.HeaderFileName = "m8def.inc";
    settings.DeviceName = "ATMEGA8";
    settings.SramStart = " 0X0060";
    settings.HasSPL = true;
    settings.HasSPH = true;
    settings.TypeKnown = true;
    settings.DirMaskB = BuildDirMask('B', {true, true, false, false, false, false, false, false});
    settings.DirMaskA = BuildDirMask('A', {});
    return settings;
}

using FrameTest = TCoreTest;

TEST_F(FrameTest, Atmega8ExampleMatchesItsReferenceLineByLine) {
    const TLines lines = BuildSourceFrame(Atmega8Settings(), TFrameOptions{});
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

// "Update" after the scan of the example: each port's boxes make that port's mask, and masks
// left by an earlier "Update" are rebuilt, not kept.
TEST_F(FrameTest, UpdateBuildsEachPortsMaskFromItsOwnBoxes) {
    TGenerationSettings settings = Atmega8Settings();
    NotePortSymbol("PORTA3");
    settings.DirMaskA = "stale A";
    settings.DirMaskB = "stale B";
    TOutputPins pins;
    pins.PortA[3] = true;
    pins.PortB[0] = pins.PortB[1] = true;
    const TLines lines = UpdateFrame(settings, pins, TFrameOptions{});
    EXPECT_EQ(settings.DirMaskA, "(1<<DDA3)");
    EXPECT_EQ(settings.DirMaskB, "(1<<DDB0)|(1<<DDB1)");
    EXPECT_EQ(lines, BuildSourceFrame(settings, TFrameOptions{}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\tldi rmp,(1<<DDA3) ; Direction Port A"),
              lines.end());

    const TLines cleared = UpdateFrame(settings, TOutputPins{}, TFrameOptions{});
    EXPECT_EQ(settings.DirMaskA, "0");
    EXPECT_EQ(settings.DirMaskB, "0");
    EXPECT_NE(std::find(cleared.begin(), cleared.end(), "\tldi rmp,0 ; Direction Port B"),
              cleared.end());
}

TEST_F(FrameTest, SecondRunWithTheSameInputsGivesTheSameFrame) {
    const TGenerationSettings settings = Atmega8Settings();
    const TLines first = BuildSourceFrame(settings, TFrameOptions{});
    EXPECT_EQ(BuildSourceFrame(settings, TFrameOptions{}), first);
}

// "Update" on a fresh window: empty settings, masks from unchecked boxes, no type, no ports.
TEST_F(FrameTest, DefaultFrameMatchesItsReference) {
    TGenerationSettings settings;
    const TLines lines = UpdateFrame(settings, TOutputPins{}, TFrameOptions{});
    EXPECT_EQ(settings.DirMaskA, "0");
    EXPECT_EQ(settings.DirMaskB, "0");
    ASSERT_EQ(lines.size(), 103U);
    ExpectSameLines(lines, ReadReference("frame-default.txt"));

    EXPECT_EQ(lines[9], ".INCLUDE \"\" ; Header for ");
    EXPECT_EQ(lines[9].size(), 25U);
    EXPECT_EQ(lines[57], ".ORG ");
    EXPECT_EQ(lines[66], "\trjmp Main ; Reset vector");
    EXPECT_EQ(lines[73], "\treti ; Int vector 7");
    EXPECT_EQ(lines[74], ";");
    EXPECT_EQ(lines[75], ";");
    EXPECT_EQ(lines[76], RuleLine());
    EXPECT_EQ(lines[77], ServicesTitle);
    EXPECT_EQ(lines[86], "Main:");
    EXPECT_EQ(lines[87], OtherInits);
}

TEST_F(FrameTest, MinimalFrameMatchesItsReference) {
    TGenerationSettings settings;
    settings.DirMaskA = "0";
    settings.DirMaskB = "0";
    TFrameOptions options;
    options.UsesInterrupts = false;
    const TLines lines = BuildSourceFrame(settings, options);
    ASSERT_EQ(lines.size(), 84U);
    ExpectSameLines(lines, ReadReference("frame-minimal.txt"));

    EXPECT_EQ(lines[61], ";        R E S E T    V E C T O R");
    EXPECT_EQ(lines[65], ".ORG $0000");
    EXPECT_EQ(lines[66], "\trjmp Main ; Reset vector");
    EXPECT_EQ(lines[67], ";");
    EXPECT_EQ(lines[69], MainTitle);
    EXPECT_EQ(lines[72], "Main:");
    EXPECT_EQ(lines[73], OtherInits);
    EXPECT_EQ(TLines(lines.end() - 5, lines.end() - 2),
              (TLines{"Loop:", "\trjmp loop ; go back to loop", ";"}));
}

struct TCountRow : TNamedRow {
    TSetup Setup;
    std::size_t Lines;
};

class FrameLineCount : public TCoreParamTest<TCountRow> {};

TEST_P(FrameLineCount, FollowsTheConditionalRows) {
    EXPECT_EQ(BuildFrom(GetParam().Setup).size(), GetParam().Lines);
}

// Interrupts add 5 lines, and the vector rows: 14 without a known type, 6 + vectors with one,
// 6 + 2 x vectors with long jumps. SPL adds 3, SPL with SPH 5, each of ports A and B 3.
INSTANTIATE_TEST_SUITE_P(
    Inputs, FrameLineCount,
    ::testing::Values(
        TCountRow{"OffUnknown", {"", false, false}, 84},
        TCountRow{"OnUnknown", {"", false, true}, 103},
        TCountRow{"OffKnownShortJumps", {"ATMEGA8", true, false}, 84},
        TCountRow{"OffKnownLongJumps", {"ATMEGA640", true, false}, 84},
        TCountRow{"OnKnownShortJumps", {"ATMEGA8", true, true}, 113},
        TCountRow{"OnKnownLongJumps", {"ATMEGA640", true, true}, 207},
        TCountRow{"OnKnownTwoLongVectors", {"AT86RF401", true, true}, 99},
        TCountRow{"OnKnownNoVectors", {"ATTINY10", true, true}, 95},
        TCountRow{"OnStaleTypeNotKnown", {"ATMEGA640", false, true}, 103},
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

class FrameVectorTable : public TCoreParamTest<TVectorRow> {};

TEST_P(FrameVectorTable, FollowsTheTypeAndTheInterruptOption) {
    const TLines lines = BuildFrom(GetParam().Setup);
    const auto org = std::find(lines.begin(), lines.end(), ".ORG $0000");
    ASSERT_NE(org, lines.end());
    ASSERT_GE(lines.end() - org - 1, static_cast<std::ptrdiff_t>(GetParam().Expected.size()));
    ExpectSameLines(
        TLines(org + 1, org + 1 + static_cast<std::ptrdiff_t>(GetParam().Expected.size())),
        GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Types, FrameVectorTable,
    ::testing::Values(
        TVectorRow{"UnknownOn",
                   {"", false, true},
                   Concat({{Rjmp}, VectorLines(7, false), {";"}, AfterVectorsOn()})},
        TVectorRow{"UnknownOff", {"", false, false}, Concat({{Rjmp}, AfterVectorsOff()})},
        // CurrentAvr holds a long-jump type, but the settings do not call it known.
        TVectorRow{"StaleTypeIgnored",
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
    CurrentAvr = TAvr{"ODD", "odd", -3, true};
    TGenerationSettings settings;
    settings.TypeKnown = true;
    const TLines lines = BuildSourceFrame(settings, TFrameOptions{});
    const auto org = std::find(lines.begin(), lines.end(), ".ORG $0000");
    ASSERT_NE(org, lines.end());
    ExpectSameLines(TLines(org + 1, org + 5), Concat({{Jmp}, AfterVectorsOn()}));
    EXPECT_EQ(lines.size(), 95U);
}

// A pick in the type list after a scan changes CurrentAvr and the header file name, but not
// DeviceName or TypeKnown: the frame then includes the picked header and sizes the vector table
// by the picked type.
TEST_F(FrameTest, PickAfterAScanSizesTheVectorTableByThePick) {
    TGenerationSettings settings = Atmega8Settings();
    ASSERT_TRUE(FindAvrType("ATMEGA640"));
    settings.HeaderFileName = HeaderFileNameOf(CurrentAvr);
    const TLines lines = BuildSourceFrame(settings, TFrameOptions{});
    EXPECT_EQ(lines[9], ".INCLUDE \"m640def.inc\" ; Header for ATMEGA8");
    const auto org = std::find(lines.begin(), lines.end(), ".ORG $0000");
    ASSERT_NE(org, lines.end());
    ASSERT_GE(lines.end() - org, 118);
    ExpectSameLines(TLines(org + 1, org + 117),
                    Concat({{Jmp}, VectorLines(56, true), AfterVectorsOn()}));
    EXPECT_EQ(lines.size(), 215U);
}

struct TInitRow : TNamedRow {
    TSetup Setup;
    std::string RegisterName;
    std::string MaskA;
    std::string MaskB;
    TLines Expected; // between "Main:" and the line for other init routines
};

class FrameInitSection : public TCoreParamTest<TInitRow> {};

TEST_P(FrameInitSection, WritesStackAndPortLines) {
    const TInitRow& row = GetParam();
    for (const char letter : row.Setup.Ports)
        NotePortSymbol(std::string("PORT") + letter + "5");
    TGenerationSettings settings;
    settings.HasSPL = row.Setup.Spl;
    settings.HasSPH = row.Setup.Sph;
    settings.DirMaskA = row.MaskA;
    settings.DirMaskB = row.MaskB;
    TFrameOptions options;
    options.RegisterName = row.RegisterName;
    const TLines lines = BuildSourceFrame(settings, options);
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
    Inputs, FrameInitSection,
    ::testing::Values(
        TInitRow{"Nothing", {}, "rmp", "0", "0", {}},
        TInitRow{"SplOnly",
                 {"", false, true, true, false},
                 "rmp",
                 "0",
                 "0",
                 {"; Init stack", "\tldi rmp, LOW(RAMEND) ; Init LSB stack", "\tout SPL,rmp"}},
        TInitRow{"SplAndSph", {"", false, true, true, true}, "rmp", "0", "0", StackLines},
        TInitRow{"SphWithoutSpl", {"", false, true, false, true}, "rmp", "0", "0", {}},
        TInitRow{"PortANoPinChecked",
                 {"", false, true, false, false, "A"},
                 "rmp",
                 "0",
                 "0",
                 {"; Init Port A", "\tldi rmp,0 ; Direction Port A", "\tout DDRA,rmp"}},
        TInitRow{"PortBOnly",
                 {"", false, true, false, false, "B"},
                 "rmp",
                 "(1<<DDA1)",
                 "(1<<DDB0)|(1<<DDB3)",
                 {"; Init Port B", "\tldi rmp,(1<<DDB0)|(1<<DDB3) ; Direction Port B",
                  "\tout DDRB,rmp"}},
        // Port B arrived first in the header; port A is still written first.
        TInitRow{"PortAThenPortB",
                 {"", false, true, false, false, "BA"},
                 "rmp",
                 "(1<<DDA1)|(1<<DDA2)",
                 "0",
                 {"; Init Port A", "\tldi rmp,(1<<DDA1)|(1<<DDA2) ; Direction Port A",
                  "\tout DDRA,rmp", "; Init Port B", "\tldi rmp,0 ; Direction Port B",
                  "\tout DDRB,rmp"}},
        TInitRow{"OtherPortsOnly", {"", false, true, false, false, "CD"}, "rmp", "0", "0", {}},
        TInitRow{"StackThenPorts",
                 {"", false, false, true, true, "AB"},
                 "rmp",
                 "0",
                 "(1<<DDB7)",
                 Concat({StackLines,
                         {"; Init Port A", "\tldi rmp,0 ; Direction Port A", "\tout DDRA,rmp",
                          "; Init Port B", "\tldi rmp,(1<<DDB7) ; Direction Port B",
                          "\tout DDRB,rmp"}})},
        TInitRow{"EmptyRegisterName",
                 {"", false, true, true, true, "A"},
                 "",
                 "0",
                 "0",
                 {"; Init stack", "\tldi , HIGH(RAMEND) ; Init MSB stack", "\tout SPH,",
                  "\tldi , LOW(RAMEND) ; Init LSB stack", "\tout SPL,", "; Init Port A",
                  "\tldi ,0 ; Direction Port A", "\tout DDRA,"}},
        TInitRow{"OtherRegisterName",
                 {"", false, true, true, false, "B"},
                 "temp",
                 "0",
                 "0",
                 {"; Init stack", "\tldi temp, LOW(RAMEND) ; Init LSB stack", "\tout SPL,temp",
                  "; Init Port B", "\tldi temp,0 ; Direction Port B", "\tout DDRB,temp"}}),
    TRowName{});

// The length and the leading tab of every template row, with every inserted text empty so that
// each line is exactly its fixed pieces. Row 70's number adds its digits.
struct TTemplateRow {
    int Row;
    std::size_t Length;
    bool Tab;
};

constexpr TTemplateRow TemplateRows[] = {
    {1, 1, false},   {2, 46, false},   {3, 46, false},   {4, 46, false},   {5, 46, false},
    {6, 46, false},  {7, 1, false},    {8, 42, false},   {9, 7, false},    {10, 25, false},
    {11, 5, false},  {12, 1, false},   {13, 46, false},  {14, 46, false},  {15, 46, false},
    {16, 1, false},  {17, 37, false},  {18, 1, false},   {19, 46, false},  {20, 35, false},
    {21, 46, false}, {22, 1, false},   {23, 46, false},  {24, 37, false},  {25, 35, false},
    {26, 36, false}, {27, 1, false},   {28, 46, false},  {29, 43, false},  {30, 46, false},
    {31, 1, false},  {32, 45, false},  {33, 25, false},  {34, 28, false},  {35, 1, false},
    {36, 46, false}, {37, 45, false},  {38, 46, false},  {39, 1, false},   {40, 46, false},
    {41, 42, false}, {42, 28, false},  {43, 1, false},   {44, 46, false},  {45, 43, false},
    {46, 46, false}, {47, 1, false},   {48, 47, false},  {49, 45, false},  {50, 24, false},
    {51, 32, false}, {52, 1, false},   {53, 46, false},  {54, 39, false},  {55, 46, false},
    {56, 1, false},  {57, 5, false},   {58, 5, false},   {59, 54, false},  {60, 1, false},
    {61, 46, false}, {62, 45, false},  {63, 33, false},  {64, 46, false},  {65, 1, false},
    {66, 5, false},  {67, 10, false},  {68, 24, true},   {69, 25, true},   {70, 19, true},
    {71, 4, true},   {72, 20, true},   {73, 20, true},   {74, 20, true},   {75, 20, true},
    {76, 20, true},  {77, 20, true},   {78, 20, true},   {79, 1, false},   {80, 1, false},
    {81, 46, false}, {82, 41, false},  {83, 46, false},  {84, 1, false},   {85, 43, false},
    {86, 1, false},  {87, 46, false},  {88, 41, false},  {89, 46, false},  {90, 1, false},
    {91, 5, false},  {92, 12, false},  {93, 36, true},   {94, 9, true},    {95, 35, true},
    {96, 9, true},   {97, 13, false},  {98, 25, true},   {99, 10, true},   {100, 13, false},
    {101, 25, true}, {102, 10, true},  {103, 36, false}, {104, 26, true},  {105, 11, true},
    {106, 4, true},  {107, 1, false},  {108, 46, false}, {109, 34, false}, {110, 46, false},
    {111, 1, false}, {112, 5, false},  {113, 20, true},  {114, 24, true},  {115, 28, true},
    {116, 1, false}, {117, 20, false}, {118, 1, false},
};

std::vector<int> Rows(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> rows;
    for (const auto& [first, last] : ranges) {
        for (int row = first; row <= last; ++row)
            rows.push_back(row);
    }
    return rows;
}

struct TLengthRow : TNamedRow {
    TSetup Setup;
    std::vector<int> Rows; // the template row behind each line of the frame
};

class FrameRowLengths : public TCoreParamTest<TLengthRow> {};

TEST_P(FrameRowLengths, EachLineHasItsRowsLengthAndTab) {
    const TLengthRow& row = GetParam();
    if (!row.Setup.Type.empty()) {
        ASSERT_TRUE(FindAvrType(row.Setup.Type));
    }
    for (const char letter : row.Setup.Ports)
        NotePortSymbol(std::string("PORT") + letter + "0");
    TGenerationSettings settings; // every text empty
    settings.HasSPL = row.Setup.Spl;
    settings.HasSPH = row.Setup.Sph;
    settings.TypeKnown = row.Setup.TypeKnown;
    TFrameOptions options{"", "", row.Setup.Interrupts};
    const TLines lines = BuildSourceFrame(settings, options);
    ASSERT_EQ(lines.size(), row.Rows.size());
    int vector = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TTemplateRow& t = TemplateRows[row.Rows[i] - 1];
        ASSERT_EQ(t.Row, row.Rows[i]);
        std::size_t length = t.Length;
        if (t.Row == 70)
            length += std::to_string(++vector).size();
        EXPECT_EQ(lines[i].size(), length) << "row " << t.Row << ": " << lines[i];
        EXPECT_EQ(!lines[i].empty() && lines[i][0] == '\t', t.Tab) << "row " << t.Row;
        EXPECT_EQ(lines[i].find('\t', 1), std::string::npos) << "row " << t.Row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameRowLengths,
    ::testing::Values(
        TLengthRow{"InterruptsOnUnknownTypeAll",
                   {"", false, true, true, true, "AB"},
                   Rows({{1, 62}, {64, 67}, {69, 69}, {72, 118}})},
        TLengthRow{"InterruptsOffAll",
                   {"", false, false, true, true, "AB"},
                   Rows({{1, 61}, {63, 67}, {69, 69}, {86, 103}, {107, 112}, {115, 118}})},
        TLengthRow{"ShortJumpsSixteenVectors",
                   {"ATMEGA8515", true, true},
                   Concat<int>({Rows({{1, 62}, {64, 67}, {69, 69}}), std::vector<int>(16, 70),
                                Rows({{80, 91}, {103, 118}})})},
        TLengthRow{"LongJumpsTwoVectors",
                   {"AT86RF401", true, true},
                   Rows({{1, 62}, {64, 68}, {70, 71}, {70, 71}, {80, 91}, {103, 118}})}),
    TRowName{});

struct TInsertRow : TNamedRow {
    std::string HeaderFileName;
    std::string DeviceName;
    std::string SramStart;
    std::string RegisterName;
    std::string Register;
    TLines Expected; // rows 10, 51 and 58, and the last stack line
};

class FrameInsertedTexts : public TCoreParamTest<TInsertRow> {};

TEST_P(FrameInsertedTexts, GoInExactlyAsTheyAre) {
    const TInsertRow& row = GetParam();
    TGenerationSettings settings;
    settings.HeaderFileName = row.HeaderFileName;
    settings.DeviceName = row.DeviceName;
    settings.SramStart = row.SramStart;
    settings.HasSPL = true;
    const TLines lines =
        BuildSourceFrame(settings, TFrameOptions{row.RegisterName, row.Register, true});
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
    const std::string text = LinesToCrLfText(BuildSourceFrame(Atmega8Settings(), TFrameOptions{}));
    std::string expected;
    for (const std::string& line : ReadReference("frame-atmega8.txt"))
        expected += line + "\r\n";
    // The reference holds no CR (ReadReference checks), so this is CR LF after each of its 121
    // lines and nowhere else.
    EXPECT_EQ(text, expected);
}

} // namespace
} // namespace quorvane::test
