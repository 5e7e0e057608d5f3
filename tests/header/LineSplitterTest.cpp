// The scanner's line rules on their own: where lines end, what a zero byte does, and that the
// lines do not depend on how the text is cut into blocks.
#include "header/LineSplitter.h"

#include "tests/device/CoreTestFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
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

// Feeds the blocks in order (also after the text has ended), then finishes.
TLineList SplitBlocks(const std::vector<std::string_view>& blocks) {
    TLineSplitter splitter;
    TRecordingSink sink;
    for (const std::string_view block : blocks)
        splitter.Feed(block.data(), block.size(), sink);
    splitter.Finish(sink);
    EXPECT_TRUE(sink.Current.empty()) << "bytes left after Finish";
    return sink.Lines;
}

struct TSplitRow : TNamedRow {
    std::string Text;
    TLineList Lines;
};

class LineSplitterTest : public ::testing::TestWithParam<TSplitRow> {};

TEST_P(LineSplitterTest, WholeText) {
    EXPECT_EQ(SplitBlocks({GetParam().Text}), GetParam().Lines);
}

TEST_P(LineSplitterTest, TwoBlocksAtEveryPosition) {
    const std::string_view text = GetParam().Text;
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        ASSERT_EQ(SplitBlocks({text.substr(0, cut), text.substr(cut)}), GetParam().Lines)
            << "cut at " << cut;
    }
}

TEST_P(LineSplitterTest, ThreeBlocksAtEveryPairOfPositions) {
    const std::string_view text = GetParam().Text;
    for (std::size_t first = 0; first <= text.size(); ++first) {
        for (std::size_t second = first; second <= text.size(); ++second) {
            ASSERT_EQ(SplitBlocks({text.substr(0, first), text.substr(first, second - first),
                                   text.substr(second)}),
                      GetParam().Lines)
                << "cuts at " << first << " and " << second;
        }
    }
}

TEST_P(LineSplitterTest, SingleBytesWithEmptyBlocksBetween) {
    const std::string_view text = GetParam().Text;
    std::vector<std::string_view> blocks;
    for (std::size_t i = 0; i < text.size(); ++i) {
        blocks.push_back(text.substr(i, 1));
        blocks.push_back({});
    }
    EXPECT_EQ(SplitBlocks(blocks), GetParam().Lines);
}

const std::string Zero(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    Texts, LineSplitterTest,
    ::testing::Values(
        TSplitRow{"EmptyText", "", {}}, TSplitRow{"OneLineWithoutLineEnd", "abc", {"abc"}},
        TSplitRow{"LineEndAtTheEndAddsNoLine", "abc\n", {"abc"}},
        TSplitRow{"LineFeeds", "a\nbc\nd\n", {"a", "bc", "d"}},
        TSplitRow{"CarriageReturnLineFeeds", "a\r\nbc\r\nd\r\n", {"a", "bc", "d"}},
        TSplitRow{"CarriageReturns", "a\rbc\rd\r", {"a", "bc", "d"}},
        TSplitRow{"LineFeedCarriageReturnIsTwoLineEnds", "a\n\rb\n\r", {"a", "", "b", ""}},
        TSplitRow{"MixedLineEnds", "a\r\nb\nc\rd\n\re", {"a", "b", "c", "d", "", "e"}},
        TSplitRow{"OnlyLineEnds", "\n\r\n\r\r\n", {"", "", "", ""}},
        TSplitRow{"CarriageReturnTwice", "a\r\rb", {"a", "", "b"}},
        TSplitRow{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
        TSplitRow{"EmptyLinesKept", "a\n\n\nb", {"a", "", "", "b"}},
        TSplitRow{"ZeroEndsTheText", "a\nb" + Zero + "c\nd\n", {"a", "b"}},
        TSplitRow{"ZeroFirst", Zero + "a\nb\n", {}},
        TSplitRow{"ZeroAfterLineEnd", "a\n" + Zero + "b", {"a"}},
        TSplitRow{"ZeroBetweenCarriageReturnAndLineFeed", "a\r" + Zero + "\nb", {"a"}},
        TSplitRow{"TwoZeros", "a" + Zero + "b" + Zero + "c", {"a"}},
        TSplitRow{"OtherControlBytesKept", "\t\x01\x1b\x7f x\fy\v", {"\t\x01\x1b\x7f x\fy\v"}},
        TSplitRow{"HighBytesKept", "\x80\xff\xe4\n\xb5", {"\x80\xff\xe4", "\xb5"}},
        TSplitRow{"LongerThanSixteenBytes",
                  "0123456789abcdefghij\r\n0123456789abcdefghijklmnopqrstuvwxyz\rend",
                  {"0123456789abcdefghij", "0123456789abcdefghijklmnopqrstuvwxyz", "end"}},
        TSplitRow{"LineEndAtSixteenthByte",
                  "0123456789abcde\n0123456789abcdef\r\n0123456789abcd\r\nx",
                  {"0123456789abcde", "0123456789abcdef", "0123456789abcd", "x"}}),
    TRowName{});

// A long text with every kind of line end, cut into random small blocks: the lines must be the
// same as from the whole text.
TEST(LineSplitterRandomBlocks, SameLinesAsTheWholeText) {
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
        ASSERT_EQ(SplitBlocks(blocks), expected) << "round " << round;
    }
}

// The CR of a CR LF at the end of one block and its LF at the start of the next are one line end,
// also when empty blocks come between them.
TEST(LineSplitterFeed, CrLfAcrossBlocksIsOneLineEnd) {
    EXPECT_EQ(SplitBlocks({"a\r", "\nb\r", "", "", "\nc\r", "\r", "\n"}),
              (TLineList{"a", "b", "c", ""}));
    EXPECT_EQ(SplitBlocks({"a\n", "\rb"}), (TLineList{"a", "", "b"}));
}

TEST(LineSplitterFeed, ReportsTheEndOfTheText) {
    TLineSplitter splitter;
    TRecordingSink sink;
    const std::string first = "a\nb";
    const std::string second = "c" + Zero + "d\n";
    EXPECT_TRUE(splitter.Feed(first.data(), first.size(), sink));
    EXPECT_FALSE(splitter.Feed(second.data(), second.size(), sink));
    EXPECT_FALSE(splitter.Feed("e\n", 2, sink));
    splitter.Finish(sink);
    EXPECT_EQ(sink.Lines, (TLineList{"a", "bc"}));
}

} // namespace
} // namespace quorvane::test
