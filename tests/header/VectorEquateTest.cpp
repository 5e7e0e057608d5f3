// The vector equates: which lines count (the rule's table, forms that count and near misses),
// that the scanner collects them in file order however the text arrives in blocks, within its
// line head and its bound on the list, and that each read starts the list afresh, a failed one
// included.
#include "header/VectorEquate.h"

#include "fileio/FileError.h"
#include "header/HeaderScanner.h"
#include "header/LineScanner.h"
#include "tests/support/CoreFileTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// A failed comparison shows the lists, not their bytes.
void PrintTo(const THeaderVectors& v, std::ostream* out) {
    *out << "{count " << v.Count << ", all even " << v.AllEven << ", largest " << v.Largest
         << ", INT_VECTORS_SIZE " << (v.IntVectorsSize ? std::to_string(*v.IntVectorsSize) : "-");
    for (const TVectorEquate& e : v.Equates)
        *out << ", \"" << e.Name << "\" " << e.Value << " \"" << e.Comment << "\"";
    *out << "}";
}

namespace test {
namespace {

namespace fs = std::filesystem;
using TKind = TEquateLine::TKind;

struct TEquateRow : TNamedRow {
    std::string Line;
    TKind Kind;
    std::string Symbol;
    std::uint32_t Value = 0;
    std::string Comment;
};

class EquateRule : public ::testing::TestWithParam<TEquateRow> {};

TEST_P(EquateRule, SaysIfTheLineCounts) {
    const TEquateRow& row = GetParam();
    const TEquateLine got = ParseEquateLine(row.Line);
    ASSERT_EQ(got.Kind, row.Kind);
    if (row.Kind == TKind::None)
        return;
    EXPECT_EQ(got.Name, row.Symbol);
    EXPECT_EQ(got.Value, row.Value);
    EXPECT_EQ(got.Comment, row.Comment);
}

TEquateRow Counts(std::string name, std::string line, std::string symbol, std::uint32_t value,
                  std::string comment = "") {
    return {{std::move(name)}, std::move(line), TKind::Vector,
            std::move(symbol), value,           std::move(comment)};
}
TEquateRow Misses(std::string name, std::string line) {
    return {{std::move(name)}, std::move(line), TKind::None, "", 0, ""};
}

INSTANTIATE_TEST_SUITE_P(
    , EquateRule,
    ::testing::Values(Counts("AvraForm", ".equ\tINT0addr\t= 0x0001\t; External Interrupt Request 0",
                             "INT0addr", 1, "External Interrupt Request 0"),
                      Counts("VectName", ".equ TIMER1_COMPA_vect = 0x0016 ; Timer1 Compare A",
                             "TIMER1_COMPA_vect", 0x16, "Timer1 Compare A"),
                      Counts("DollarHex",
                             ".equ\tOVF0addr =$004\t;Overflow0 Interrupt Vector Address",
                             "OVF0addr", 4, "Overflow0 Interrupt Vector Address"),
                      Counts("UpperCaseXHex", ".equ ACIaddr = 0X1f", "ACIaddr", 0x1F),
                      Counts("Decimal", ".equ SPMRaddr = 18", "SPMRaddr", 18),
                      Counts("ValueZero", ".equ RESETaddr = 0 ; reset", "RESETaddr", 0, "reset"),
                      Counts("BlanksBeforeEqu", " \t .equ INT1addr = 2", "INT1addr", 2),
                      Counts("EquInAnyCase", ".EqU INT1addr = 2", "INT1addr", 2),
                      Counts("NoBlanksAroundEquals", ".equ INT1addr=2;x", "INT1addr", 2, "x"),
                      Counts("TrailingBlanks", ".equ INT1addr = 2 \t", "INT1addr", 2),
                      Counts("CommentTrimmed", ".equ INT1addr = 2 ; \t  two words \t ", "INT1addr",
                             2, "two words"),
                      Counts("EmptyComment", ".equ INT1addr = 2 ;  \t", "INT1addr", 2),
                      Counts("LargestValue", ".equ BIGaddr = 0xFFFF", "BIGaddr", 0xFFFF),
                      TEquateRow{{"VectorsSize"},
                                 ".equ\tINT_VECTORS_SIZE\t= 19\t; size in words",
                                 TKind::VectorsSize,
                                 "INT_VECTORS_SIZE",
                                 19,
                                 "size in words"},
                      Misses("UpperCaseAddr", ".equ INT0ADDR = 0x0001"),
                      Misses("NameRunsOn", ".equ INT0addr_x = 0x0001"),
                      Misses("EquInAComment", "; .equ INT0addr = 0x0001"),
                      Misses("AfterOtherText", "x .equ INT0addr = 0x0001"),
                      Misses("NoValue", ".equ INT0addr ="),
                      Misses("NoEquals", ".equ INT0addr 0x0001"),
                      Misses("HexPrefixWithoutDigits", ".equ INT0addr = 0x"),
                      Misses("DollarWithoutDigits", ".equ INT0addr = $ ; none"),
                      Misses("NotAHexDigit", ".equ INT0addr = 0x00G1"),
                      Misses("TextAfterTheValue", ".equ INT0addr = 1 2"),
                      Misses("ValueAboveTheBound", ".equ INT0addr = 0x10000"),
                      Misses("NoBlankAfterEqu", ".equINT0addr = 1"),
                      Misses("NameStartsWithADigit", ".equ 0addr = 1"),
                      Misses("SizeInLowerCase", ".equ int_vectors_size = 19"),
                      Misses("Set", ".set INT0addr = 1")),
    TRowName{});

// What one scan of the blocks collected.
THeaderVectors Scanned(const std::vector<std::string_view>& blocks) {
    THeader header;
    THeaderLineScanner scanner(header);
    for (const std::string_view block : blocks)
        scanner.Feed(block);
    scanner.Finish();
    return header.Vectors;
}

const std::string ThreeVectors = ".device ATmega8\r\n"
                                 ".equ\tINT0addr\t= 0x0001\t; External Interrupt Request 0\r\n"
                                 ";.equ\tHIDDENaddr = 0x0009\r\n"
                                 "\t.equ INT_VECTORS_SIZE = 19 ; size in words\r\n"
                                 ".equ\tPORTB3\t= 3\r\n"
                                 ".equ\tSPMRaddr\t= $12\r\n"
                                 ".equ\tEXT_INT1_vect\t= 2";

THeaderVectors ThreeVectorsList() {
    THeaderVectors want;
    want.Note("INT0addr", 1, "External Interrupt Request 0");
    want.Note("SPMRaddr", 18, "");
    want.Note("EXT_INT1_vect", 2, "");
    want.IntVectorsSize = 19;
    return want;
}

class CollectVectors : public ::testing::Test {};

TEST_F(CollectVectors, InFileOrderHoweverTheBlocksAreCut) {
    const THeaderVectors want = ThreeVectorsList();
    const std::string_view text = ThreeVectors;
    ASSERT_EQ(Scanned({text}), want);
    for (std::size_t cut = 0; cut <= text.size(); ++cut)
        ASSERT_EQ(Scanned({text.substr(0, cut), text.substr(cut)}), want) << "cut at " << cut;
}

TEST_F(CollectVectors, ALongLineCountsByItsHeadAndItsCommentEndsThere) {
    const std::string start = ".equ INT0addr = 1 ; ";
    const std::string comment(400, 'c');
    const std::string text = start + comment + "\n" + std::string(300, ' ') + ".equ INT1addr = 2\n";
    THeaderVectors want;
    want.Note("INT0addr", 1, comment.substr(0, THeaderLineScanner::HeadSize - start.size()));
    EXPECT_EQ(Scanned({text}), want);
    EXPECT_EQ(Scanned({std::string_view(text).substr(0, 100), std::string_view(text).substr(100)}),
              want);
}

// The name of the vector numbered I. Built with += : GCC 12 at -O3 warns of an overlap
// (-Wrestrict) in "lit" + std::string + "lit" that cannot occur.
std::string NumberedVector(std::size_t i) {
    std::string name = "V";
    name += std::to_string(i);
    name += "_vect";
    return name;
}

TEST_F(CollectVectors, KeepsTheFirstOnesWithTheirNamesAndCountsThemAll) {
    std::string text;
    for (std::size_t i = 0; i <= THeaderVectors::MaxEquates; ++i)
        text += ".equ " + NumberedVector(i) + " = " + std::to_string(2 * i + 2) + "\n";
    text += ".equ ODDaddr = 3\n";
    const THeaderVectors got = Scanned({text});
    ASSERT_EQ(got.Equates.size(), THeaderVectors::MaxEquates);
    EXPECT_EQ(got.Equates.back().Name, NumberedVector(THeaderVectors::MaxEquates - 1));
    EXPECT_EQ(got.Count, THeaderVectors::MaxEquates + 2);
    EXPECT_FALSE(got.AllEven); // the odd one past the kept ones still counts
    EXPECT_EQ(got.Largest, 2 * THeaderVectors::MaxEquates + 2);
}

// Reading files: the list belongs to the file read last.
using ReadVectors = TCoreFileTest;

TEST_F(ReadVectors, EachReadStartsAFreshList) {
    EXPECT_EQ(ReadHeaderFile(Write("first.inc", ThreeVectors)).Vectors, ThreeVectorsList());
    THeaderVectors want;
    want.Note("OTHERaddr", 4, "");
    EXPECT_EQ(ReadHeaderFile(Write("second.inc", ".device ATmega8\n.equ OTHERaddr = 4\n")).Vectors,
              want);
    EXPECT_EQ(ReadHeaderFile(Write("none.inc", ".device ATmega8\n")).Vectors, THeaderVectors{});
}

} // namespace
} // namespace test
} // namespace quorvane
