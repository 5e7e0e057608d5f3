// The vector table from the header's own equates: the slot width and the count, the named lines,
// and where that table stands in the frame (header mode) for known and unknown types.
#include "generate/VectorTable.h"

#include "device/DeviceTypes.h"
#include "generate/SourceFrame.h"
#include "header/HeaderVectors.h"
#include "tests/device/NamedRows.h"
#include "tests/generate/DeviceFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

// Checks the vector table at three levels: the slot width and count, the bare table lines, and the
// frame built around them. VectorsOf prepares the input: it notes the equates one by one in the
// given order and then sets the size, where nullopt stands for a header without INT_VECTORS_SIZE.
// The frame test cuts the vector part out of the lines of BuildSourceFrame and compares it with
// the row's lines, most of which Then completes. It then builds the frame with other vector
// sources to compare the rest.
THeaderVectors VectorsOf(const std::vector<TVectorEquate>& equates,
                         std::optional<std::uint32_t> size = std::nullopt) {
    THeaderVectors vectors;
    for (const TVectorEquate& e : equates)
        vectors.Note(e.Name, e.Value, e.Comment);
    vectors.IntVectorsSize = size;
    return vectors;
}

// The vector lines of the slots that the device of a header with these vectors gets.
std::vector<std::string> HeaderVectorLines(const THeaderVectors& vectors) {
    THeader header;
    header.Vectors = vectors;
    const TDeviceVectors device = DeviceOf(header).Vectors;
    std::vector<std::string> lines;
    for (const TVectorSlot& slot : VectorSlotsOf(device)) {
        lines.push_back("\treti ; Int vector " + std::to_string(slot.Number) + slot.Naming);
        if (device.Width == 2)
            lines.push_back("\tnop");
    }
    return lines;
}

// Equates named after their values, without comments.
std::vector<TVectorEquate> At(std::initializer_list<std::uint32_t> values) {
    std::vector<TVectorEquate> equates;
    for (const std::uint32_t value : values) {
        // Built with += : GCC 12 at -O3 warns of an overlap (-Wrestrict) in "lit" + std::string
        // + "lit" that cannot occur.
        std::string name = "V";
        name += std::to_string(value);
        name += "addr";
        equates.push_back({name, value, ""});
    }
    return equates;
}

struct TSizeRow : TNamedRow {
    std::vector<TVectorEquate> Equates;
    // With a size the count is Size / Width - 1, the reset slot being left out: 52 / 2 - 1 = 25.
    // Without one the largest value decides: 0x32 is 50, and 50 / 2 = 25.
    std::optional<std::uint32_t> Size;
    std::uint32_t Width;
    std::uint32_t Count;
};

class VectorTableSize : public ::testing::TestWithParam<TSizeRow> {};

TEST_P(VectorTableSize, ComesFromTheValues) {
    const THeaderVectors vectors = VectorsOf(GetParam().Equates, GetParam().Size);
    EXPECT_EQ(VectorSlotWidth(vectors), GetParam().Width);
    EXPECT_EQ(HeaderVectorCount(vectors), GetParam().Count);
}

INSTANTIATE_TEST_SUITE_P(
    , VectorTableSize,
    ::testing::Values(
        // ATmega8: one-word slots 1 to 18, INT_VECTORS_SIZE 19.
        TSizeRow{{"OneWord"}, At({1, 2, 3, 16, 17, 18}), 19, 1, 18},
        // ATmega328P: two-word slots 2 to 50, INT_VECTORS_SIZE 52.
        TSizeRow{{"TwoWord"}, At({2, 4, 6, 48, 50}), 52, 2, 25},
        TSizeRow{{"OneOddValueMakesOneWord"}, At({2, 4, 6, 9}), 20, 1, 19},
        TSizeRow{{"OneWordWithoutSize"}, At({1, 2, 0x0c}), std::nullopt, 1, 12},
        TSizeRow{{"TwoWordWithoutSize"}, At({2, 0x32, 4}), std::nullopt, 2, 25},
        TSizeRow{{"ZeroOnlyWithoutSize"}, At({0}), std::nullopt, 2, 0},
        TSizeRow{{"SizeBelowOneSlot"}, At({2}), 1, 2, 0},
        TSizeRow{{"SizeSmallerThanTheValues"}, At({1, 30}), 5, 1, 4},
        TSizeRow{{"SizeLargerThanTheValues"}, At({1, 3}), 8, 1, 7}),
    TRowName{});

struct TLinesRow : TNamedRow {
    std::vector<TVectorEquate> Equates;
    std::optional<std::uint32_t> Size;
    std::vector<std::string> Expected;
};

class VectorTableLines : public ::testing::TestWithParam<TLinesRow> {};

TEST_P(VectorTableLines, NameEachVector) {
    EXPECT_EQ(HeaderVectorLines(VectorsOf(GetParam().Equates, GetParam().Size)),
              GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    , VectorTableLines,
    ::testing::Values(
        TLinesRow{{"NamesAndComments"},
                  {{"INT0addr", 1, "External Interrupt Request 0"}, {"INT1addr", 2, ""}},
                  3,
                  {"\treti ; Int vector 1: INT0addr, External Interrupt Request 0",
                   "\treti ; Int vector 2: INT1addr"}},
        TLinesRow{{"SharedAddressInFileOrder"},
                  {{"SPMRaddr", 2, "first"}, {"INT0addr", 1, ""}, {"SPM_RDY_vect", 2, "second"}},
                  std::nullopt,
                  {"\treti ; Int vector 1: INT0addr", "\treti ; Int vector 2: SPMRaddr / "
                                                      "SPM_RDY_vect, first"}},
        TLinesRow{{"FirstWithoutCommentGivesNone"},
                  {{"Aaddr", 1, ""}, {"Baddr", 1, "ignored"}},
                  2,
                  {"\treti ; Int vector 1: Aaddr / Baddr"}},
        TLinesRow{{"UnnamedSlotsAndTheLastOne"},
                  At({3}),
                  5,
                  {"\treti ; Int vector 1", "\treti ; Int vector 2",
                   "\treti ; Int vector 3: V3addr", "\treti ; Int vector 4"}},
        // Value 0 is the reset vector; 6 lies past the last slot, 4, which keeps its name.
        TLinesRow{{"ResetAndPastTheEndLeftOut"},
                  At({0, 6, 4, 1}),
                  5,
                  {"\treti ; Int vector 1: V1addr", "\treti ; Int vector 2",
                   "\treti ; Int vector 3", "\treti ; Int vector 4: V4addr"}},
        TLinesRow{{"TwoWordSlotsTakeANop"},
                  {{"INT0_vect", 2, "External Interrupt 0"}, {"INT1_vect", 4, ""}},
                  8,
                  {"\treti ; Int vector 1: INT0_vect, External Interrupt 0", "\tnop",
                   "\treti ; Int vector 2: INT1_vect", "\tnop", "\treti ; Int vector 3", "\tnop"}},
        TLinesRow{{"VectorsPastNineTakeTwoDigits"},
                  At({1, 10}),
                  std::nullopt,
                  {"\treti ; Int vector 1: V1addr", "\treti ; Int vector 2",
                   "\treti ; Int vector 3", "\treti ; Int vector 4", "\treti ; Int vector 5",
                   "\treti ; Int vector 6", "\treti ; Int vector 7", "\treti ; Int vector 8",
                   "\treti ; Int vector 9", "\treti ; Int vector 10: V10addr"}}),
    TRowName{});

// The frame in header mode: the lines after ".ORG $0000" up to the main program's banner.
struct TFrameRow : TNamedRow {
    std::string Type; // looked up in the type table; "" for none
    // Asserted before a frame is built, so that a change in the type table shows up as such and
    // not as a difference in the lines.
    bool TypeKnown;
    bool Interrupts;
    THeaderVectors Vectors;
    std::vector<std::string> Expected;
};

class HeaderModeFrame : public ::testing::TestWithParam<TFrameRow> {};

TLines VectorPart(const TLines& lines) {
    const auto org = std::find(lines.begin(), lines.end(), ".ORG $0000");
    const auto main =
        std::find(lines.begin(), lines.end(), ";     M A I N    P R O G R A M    I N I T");
    // The result runs from org + 1 to main - 2, which is an empty range at a distance of 3 and
    // would run backwards below it. A banner before the .ORG line gives a negative distance and
    // ends here too.
    if (org == lines.end() || main == lines.end() || main - org < 3)
        return {};
    return TLines(org + 1, main - 2); // without the ";" and the rule line before the banner
}

TEST_P(HeaderModeFrame, PutsTheHeadersTable) {
    const TFrameRow& row = GetParam();
    const std::optional<TTypeRow> type = FindAvrType(row.Type);
    ASSERT_EQ(type.has_value(), row.TypeKnown);
    THeader facts;
    facts.Vectors = row.Vectors;
    TFrameOptions options;
    options.UsesInterrupts = row.Interrupts;
    options.Vectors = TVectorSource::Header;
    const TLines header = BuildSourceFrame(DeviceFor(facts, type), options);
    EXPECT_EQ(VectorPart(header), row.Expected);

    // By default a known type takes the table's vectors, any other device the header's.
    options.Vectors = TVectorSource::Default;
    const TLines byDefault = BuildSourceFrame(DeviceFor(facts, type), options);
    options.Vectors = type ? TVectorSource::Table : TVectorSource::Header;
    EXPECT_EQ(byDefault, BuildSourceFrame(DeviceFor(facts, type), options));

    // Every other line is the table frame's for the same settings.
    options.Vectors = TVectorSource::Table;
    const TLines table = BuildSourceFrame(DeviceFor(facts, type), options);
    const auto tableOrg = std::find(table.begin(), table.end(), ".ORG $0000");
    const auto headerOrg = std::find(header.begin(), header.end(), ".ORG $0000");
    EXPECT_EQ(TLines(table.begin(), tableOrg), TLines(header.begin(), headerOrg));
    const auto tableMain = std::find(table.begin(), table.end(), "Main:");
    const auto headerMain = std::find(header.begin(), header.end(), "Main:");
    EXPECT_EQ(TLines(tableMain, table.end()), TLines(headerMain, header.end()));
}

const std::string Services = ";     I N T E R R U P T   S E R V I C E S";
const std::string Rule = "; ============================================";
const std::string Placeholder = "; [Add all interrupt service routines here]";

// Adds the service block that follows the vector lines when interrupts are on. The parameter is a
// copy, so it can be extended in place. An unknown type gets one more ";" in front, which puts two
// of them before the rule line.
std::vector<std::string> Then(std::vector<std::string> lines, bool known) {
    if (!known)
        lines.push_back(";");
    lines.insert(lines.end(), {";", Rule, Services, Rule, ";", Placeholder});
    return lines;
}

// The odd value 1 makes one-word slots, and 3 / 1 - 1 = 2 vectors, the second without a name.
const THeaderVectors OneWord = VectorsOf({{"INT0addr", 1, "External Interrupt Request 0"}}, 3);
// The value 2 is even, so slots take two words and 6 / 2 - 1 = 2 vectors remain, each with a nop
// after it.
const THeaderVectors TwoWord = VectorsOf({{"INT0_vect", 2, ""}}, 6);

INSTANTIATE_TEST_SUITE_P(
    , HeaderModeFrame,
    ::testing::Values(
        TFrameRow{{"KnownOneWord"},
                  "ATMEGA8",
                  true,
                  true,
                  OneWord,
                  Then({"\trjmp Main ; Reset vector",
                        "\treti ; Int vector 1: INT0addr, External Interrupt Request 0",
                        "\treti ; Int vector 2"},
                       true)},
        // The header's two-word slots decide the reset vector, not the type table's one-word.
        TFrameRow{{"KnownTypeTwoWordHeader"},
                  "ATMEGA8",
                  true,
                  true,
                  TwoWord,
                  Then({"\tjmp Main ; Reset vector", "\treti ; Int vector 1: INT0_vect", "\tnop",
                        "\treti ; Int vector 2", "\tnop"},
                       true)},
        TFrameRow{{"UnknownKeepsTheSemicolon"},
                  "",
                  false,
                  true,
                  TwoWord,
                  Then({"\tjmp Main ; Reset vector", "\treti ; Int vector 1: INT0_vect", "\tnop",
                        "\treti ; Int vector 2", "\tnop"},
                       false)},
        TFrameRow{{"NoEquatesGivesTheTypeTable"},
                  "AT86RF401",
                  true,
                  true,
                  VectorsOf({}, 40),
                  Then({"\tjmp Main ; Reset vector", "\treti ; Int vector 1", "\tnop",
                        "\treti ; Int vector 2", "\tnop"},
                       true)},
        TFrameRow{{"NoEquatesGivesPlaceholders"},
                  "",
                  false,
                  true,
                  VectorsOf({}),
                  Then({"\trjmp Main ; Reset vector", "\treti ; Int vector 1",
                        "\treti ; Int vector 2", "\treti ; Int vector 3", "\treti ; Int vector 4",
                        "\treti ; Int vector 5", "\treti ; Int vector 6", "\treti ; Int vector 7"},
                       false)},
        // Without interrupts there is no vector table, and the reset vector is the table's.
        TFrameRow{{"InterruptsOffIsTableFrame"},
                  "ATMEGA640",
                  true,
                  false,
                  OneWord,
                  {"\tjmp Main ; Reset vector"}}),
    TRowName{});

// Whose vector table the frame takes: the header's where asked for, and by default where the
// type table lacks the device or gives its own header's device another count.
struct TChoiceRow : TNamedRow {
    std::string HeaderDevice;
    std::string Type; // looked up in the type table; "" for none
    THeaderVectors Vectors;
    TVectorSource Source;
    bool Interrupts;
    bool TakesTheHeaders;
};

class VectorSourceChoice : public ::testing::TestWithParam<TChoiceRow> {};

TEST_P(VectorSourceChoice, FollowsModeAndType) {
    const TChoiceRow& row = GetParam();
    THeader header;
    header.DeviceName = row.HeaderDevice;
    header.Vectors = row.Vectors;
    TFrameOptions options;
    options.Vectors = row.Source;
    options.UsesInterrupts = row.Interrupts;
    EXPECT_EQ(FrameUsesHeaderVectors(DeviceFor(header, FindAvrType(row.Type)), options),
              row.TakesTheHeaders);
}

// ATmega8: 18 one-word vectors in the type table.
const THeaderVectors Eighteen = VectorsOf(At({1, 18}), 19);
const THeaderVectors Twenty = VectorsOf(At({1, 20}), 21);
constexpr auto ByDefault = TVectorSource::Default;

INSTANTIATE_TEST_SUITE_P(
    , VectorSourceChoice,
    ::testing::Values(
        TChoiceRow{{"KnownTypeAgrees"}, "ATMEGA8", "ATMEGA8", Eighteen, ByDefault, true, false},
        TChoiceRow{{"KnownTypeDiffers"}, "ATMEGA8", "ATMEGA8", Twenty, ByDefault, true, true},
        TChoiceRow{{"KnownTypeHeaderNamesNone"}, "ATMEGA8", "ATMEGA8", {}, ByDefault, true, false},
        // A type picked after another device's header was read: that header is not its own.
        TChoiceRow{{"TypeOfAnotherHeader"}, "ATMEGA16", "ATMEGA8", Twenty, ByDefault, true, false},
        // AT90PWM2's header: INT_VECTORS_SIZE 29, but SPMRaddr at 31, where the table ends.
        TChoiceRow{{"TableRunsPastItsSize"},
                   "AT90PWM2",
                   "AT90PWM2",
                   VectorsOf(At({1, 31}), 29),
                   ByDefault,
                   true,
                   false},
        TChoiceRow{{"UnknownType"}, "ATMEGA9999", "", Twenty, ByDefault, true, true},
        TChoiceRow{{"UnknownTypeNamesNone"}, "ATMEGA9999", "", {}, ByDefault, true, false},
        TChoiceRow{{"TableAsked"}, "ATMEGA8", "ATMEGA8", Twenty, TVectorSource::Table, true, false},
        TChoiceRow{
            {"HeaderAsked"}, "ATMEGA16", "ATMEGA8", Eighteen, TVectorSource::Header, true, true},
        TChoiceRow{{"InterruptsOff"}, "ATMEGA8", "ATMEGA8", Twenty, ByDefault, false, false}),
    TRowName{});

// A caption stays a comment of its line, whatever the header wrote.
TEST(CommentText, KeepsACaptionACommentOfItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"External Interrupt Request 0", "External Interrupt Request 0"},
        {"ends in a backslash \\", "ends in a backslash"},
        {"two \\\\ \t", "two"},
        {"opens /* a comment", "opens  a comment"},
        {"closes */ one", "closes  one"},
        {"/*/ joins //** after removal", "/ joins  after removal"},
        {"a\x01"
         "b\x7F"
         "\tc",
         "abc"},
        {"\x01\x1B", ""},
        {"/**/\\", ""},
        {"  trimmed  ", "trimmed"},
    };
    for (const auto& [caption, comment] : cases)
        EXPECT_EQ(CommentText(caption), comment) << caption;
}

} // namespace
} // namespace quorvane::test
