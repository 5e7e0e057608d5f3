// The scanner's line rules on their own: where lines end, what a zero byte does, and that the
// lines do not depend on how the text is cut into blocks, whole or byte by byte.
#include "header/LineSplitter.h"

#include "tests/device/NamedRows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace quorvane::test {
namespace {

using TLineList = std::vector<std::string>;

struct TRecordingSink {
    TLineList Lines;
    std::string Current;
    // A line that lies inside one block may come whole.
    void Line(const char* p, std::size_t size) {
        ASSERT_TRUE(Current.empty()) << "whole line after pieces";
        Lines.emplace_back(p, size);
    }
    void Piece(const char* p, std::size_t size) {
        ASSERT_GT(size, 0U) << "empty piece";
        Current.append(p, size);
    }
    void LineEnd() {
        Lines.push_back(Current);
        Current.clear();
    }
};

// One of the line-end searches that the splitter can run with.
struct TSearch {
    std::string Name;
    bool (*Feed)(TLineSplitter& splitter, std::string_view block, TRecordingSink& sink);
};

void PrintTo(const TSearch& search, std::ostream* out) {
    *out << search.Name;
}

bool FeedWhole(TLineSplitter& splitter, std::string_view block, TRecordingSink& sink) {
    return splitter.Feed(block.data(), block.size(), sink);
}

// The splitter's one search, and the same search fed in single bytes, which takes the path that
// a short tail of a block takes.
bool FeedBytes(TLineSplitter& splitter, std::string_view block, TRecordingSink& sink) {
    bool going = true;
    for (std::size_t at = 0; at < block.size(); ++at)
        going = splitter.Feed(block.data() + at, 1, sink);
    return going;
}

std::vector<TSearch> Searches() {
    return {{"Blocks", &FeedWhole}, {"Bytes", &FeedBytes}};
}

// Feeds the blocks in order (also after the text has ended), then finishes.
TLineList SplitBlocks(const TSearch& search, const std::vector<std::string_view>& blocks) {
    TLineSplitter splitter;
    TRecordingSink sink;
    for (const std::string_view block : blocks)
        search.Feed(splitter, block, sink);
    splitter.Finish(sink);
    EXPECT_TRUE(sink.Current.empty()) << "bytes left after Finish";
    return sink.Lines;
}

struct TSplitRow : TNamedRow {
    std::string Text;
    TLineList Lines;
};

class LineSplitterTest : public ::testing::TestWithParam<std::tuple<TSplitRow, TSearch>> {
protected:
    static const std::string& Text() { return std::get<0>(GetParam()).Text; }
    static const TLineList& Lines() { return std::get<0>(GetParam()).Lines; }
    static TLineList Split(const std::vector<std::string_view>& blocks) {
        return SplitBlocks(std::get<1>(GetParam()), blocks);
    }
};

TEST_P(LineSplitterTest, WholeText) {
    EXPECT_EQ(Split({Text()}), Lines());
}

TEST_P(LineSplitterTest, TwoBlocksAnywhere) {
    const std::string_view text = Text();
    for (std::size_t cut = 0; cut <= text.size(); ++cut)
        ASSERT_EQ(Split({text.substr(0, cut), text.substr(cut)}), Lines()) << "cut at " << cut;
}

TEST_P(LineSplitterTest, ThreeBlocksAnywhere) {
    const std::string_view text = Text();
    for (std::size_t first = 0; first <= text.size(); ++first) {
        for (std::size_t second = first; second <= text.size(); ++second) {
            ASSERT_EQ(Split({text.substr(0, first), text.substr(first, second - first),
                             text.substr(second)}),
                      Lines())
                << "cuts at " << first << " and " << second;
        }
    }
}

TEST_P(LineSplitterTest, BytesAndEmptyBlocks) {
    const std::string_view text = Text();
    std::vector<std::string_view> blocks;
    for (std::size_t i = 0; i < text.size(); ++i) {
        blocks.push_back(text.substr(i, 1));
        blocks.push_back({});
    }
    EXPECT_EQ(Split(blocks), Lines());
}

const std::string Zero(1, '\0');

const std::vector<TSplitRow> SplitRows = {
    TSplitRow{"EmptyText", "", {}}, TSplitRow{"OneLineWithoutLineEnd", "abc", {"abc"}},
    TSplitRow{"FinalLineEndAddsNoLine", "abc\n", {"abc"}},
    TSplitRow{"LineFeeds", "a\nbc\nd\n", {"a", "bc", "d"}},
    TSplitRow{"CrLfLineEnds", "a\r\nbc\r\nd\r\n", {"a", "bc", "d"}},
    TSplitRow{"CarriageReturns", "a\rbc\rd\r", {"a", "bc", "d"}},
    TSplitRow{"LfCrIsTwoLineEnds", "a\n\rb\n\r", {"a", "", "b", ""}},
    TSplitRow{"MixedLineEnds", "a\r\nb\nc\rd\n\re", {"a", "b", "c", "d", "", "e"}},
    TSplitRow{"OnlyLineEnds", "\n\r\n\r\r\n", {"", "", "", ""}},
    TSplitRow{"CarriageReturnTwice", "a\r\rb", {"a", "", "b"}},
    TSplitRow{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
    TSplitRow{"EmptyLinesKept", "a\n\n\nb", {"a", "", "", "b"}},
    TSplitRow{"ZeroEndsTheText", "a\nb" + Zero + "c\nd\n", {"a", "b"}},
    TSplitRow{"ZeroFirst", Zero + "a\nb\n", {}},
    TSplitRow{"ZeroAfterLineEnd", "a\n" + Zero + "b", {"a"}},
    TSplitRow{"ZeroBetweenCrAndLf", "a\r" + Zero + "\nb", {"a"}},
    TSplitRow{"TwoZeros", "a" + Zero + "b" + Zero + "c", {"a"}},
    TSplitRow{"OtherControlBytesKept", "\t\x01\x1b\x7f x\fy\v", {"\t\x01\x1b\x7f x\fy\v"}},
    TSplitRow{"HighBytesKept", "\x80\xff\xe4\n\xb5", {"\x80\xff\xe4", "\xb5"}},
    TSplitRow{"LongerThanSixteenBytes",
              "0123456789abcdefghij\r\n0123456789abcdefghijklmnopqrstuvwxyz\rend",
              {"0123456789abcdefghij", "0123456789abcdefghijklmnopqrstuvwxyz", "end"}},
    TSplitRow{"LineEndAtSixteenthByte",
              "0123456789abcde\n0123456789abcdef\r\n0123456789abcd\r\nx",
              {"0123456789abcde", "0123456789abcdef", "0123456789abcd", "x"}},
    // The AVX2 search looks at 32 bytes at a time.
    TSplitRow{"LongerThan32Bytes",
              std::string(70, 'a') + "\r\n" + std::string(33, 'b') + "\rend",
              {std::string(70, 'a'), std::string(33, 'b'), "end"}},
    TSplitRow{"LineEndAtByte32",
              std::string(31, 'a') + "\n" + std::string(32, 'b') + "\r\n" + std::string(30, 'c') +
                  "\r\nx",
              {std::string(31, 'a'), std::string(32, 'b'), std::string(30, 'c'), "x"}},
    TSplitRow{"ZeroInTheSecondVector",
              std::string(40, 'a') + Zero + std::string(30, 'b') + "\nc",
              {std::string(40, 'a')}}};

INSTANTIATE_TEST_SUITE_P(, LineSplitterTest,
                         ::testing::Combine(::testing::ValuesIn(SplitRows),
                                            ::testing::ValuesIn(Searches())),
                         [](const auto& case_) {
                             return std::get<0>(case_.param).Name + std::get<1>(case_.param).Name;
                         });

// A long text with every kind of line end, cut into random small blocks: the lines must be the
// same as from the whole text.
class LineSplitterSearch : public ::testing::TestWithParam<TSearch> {};

TEST_P(LineSplitterSearch, RandomBlocksGiveTheLinesOfTheWholeText) {
    std::mt19937 random(20240601);
    std::string text;
    TLineList expected;
    const char* const ends[] = {"\n", "\r\n", "\r"};
    for (int line = 0; line < 2000; ++line) {
        std::string content(random() % 40, 'x');
        for (char& c : content)
            c = static_cast<char>('a' + random() % 26);
        // An empty line after a lone CR must not start with LF, or the two would be one CR LF.
        const bool afterCr = !text.empty() && text.back() == '\r';
        text += content;
        text += content.empty() && afterCr ? "\r" : ends[random() % 3];
        expected.push_back(content);
    }
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string_view> blocks;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t size = std::min<std::size_t>(1 + random() % 7, text.size() - at);
            blocks.push_back(std::string_view(text).substr(at, size));
            at += size;
        }
        ASSERT_EQ(SplitBlocks(GetParam(), blocks), expected) << "round " << round;
    }
}

// The CR of a CR LF at the end of one block and its LF at the start of the next are one line end,
// also when empty blocks come between them.
TEST_P(LineSplitterSearch, CrLfAcrossBlocksIsOneLineEnd) {
    EXPECT_EQ(SplitBlocks(GetParam(), {"a\r", "\nb\r", "", "", "\nc\r", "\r", "\n"}),
              (TLineList{"a", "b", "c", ""}));
    EXPECT_EQ(SplitBlocks(GetParam(), {"a\n", "\rb"}), (TLineList{"a", "", "b"}));
}

TEST_P(LineSplitterSearch, ReportsTheEndOfTheText) {
    TLineSplitter splitter;
    TRecordingSink sink;
    EXPECT_TRUE(GetParam().Feed(splitter, "a\nb", sink));
    EXPECT_FALSE(GetParam().Feed(splitter, "c" + Zero + "d\n", sink));
    EXPECT_FALSE(GetParam().Feed(splitter, "e\n", sink));
    splitter.Finish(sink);
    EXPECT_EQ(sink.Lines, (TLineList{"a", "bc"}));
}

INSTANTIATE_TEST_SUITE_P(, LineSplitterSearch, ::testing::ValuesIn(Searches()),
                         [](const auto& case_) { return case_.param.Name; });

} // namespace
} // namespace quorvane::test
