// The help window's picture decoder: the embedded picture, other well-formed JPEGs, and bytes
// that are not a whole JPEG. Qt's own JPEG reader serves as the independent reference for the
// pixels. ctest runs this program a second time under valgrind, so every error path below is
// also a check that the decoder gives back all of libjpeg's memory.
#include "ui/JpegPicture.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

using TBytes = std::vector<unsigned char>;

TBytes Embedded() {
    const auto bytes = HelpPictureJpeg();
    return {bytes.begin(), bytes.end()};
}

QByteArray ToQt(const TBytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

TBytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The help picture made again by tests/help/make-fixtures.sh: progressive, and one grey channel.
TBytes Fixture(const std::string& name) {
    return FileBytes(std::string(QUORVANE_HELP_TEST_DATA) + "/" + name);
}

// Offset of the first marker FF <code>, or a test failure.
std::size_t MarkerAt(const TBytes& bytes, unsigned char code) {
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == code) {
            return i;
        }
    }
    ADD_FAILURE() << "no marker FF " << std::hex << int(code);
    return 0;
}

constexpr unsigned char StartOfFrame = 0xC0; // baseline
constexpr unsigned char HuffmanTable = 0xC4;
constexpr unsigned char StartOfScan = 0xDA;
constexpr unsigned char EndOfImage = 0xD9;

// The frame header after FF C0: length (2), precision (1), height (2), width (2), components.
TBytes WithFrameField(std::size_t field, std::vector<unsigned char> value) {
    TBytes bytes = Embedded();
    std::copy(value.begin(), value.end(),
              bytes.begin() + long(MarkerAt(bytes, StartOfFrame) + 2 + field));
    return bytes;
}

// ---- well-formed pictures

struct TGoodRow {
    std::string Name;
    std::function<TBytes()> Bytes;
    int Width;
    int Height;
    bool MultipleScans;
    bool Grey;
};

void PrintTo(const TGoodRow& row, std::ostream* out) {
    *out << row.Name;
}

class DecodeJpegGoodTest : public ::testing::TestWithParam<TGoodRow> {};

TEST_P(DecodeJpegGoodTest, GivesSizeScansAndColour) {
    const TGoodRow& row = GetParam();
    const TJpegPicture picture = DecodeJpeg(row.Bytes());
    EXPECT_EQ(picture.Image.width(), row.Width);
    EXPECT_EQ(picture.Image.height(), row.Height);
    EXPECT_EQ(picture.Image.format(), QImage::Format_RGB888);
    EXPECT_EQ(picture.MultipleScans, row.MultipleScans);
    EXPECT_EQ(picture.Image.allGray(), row.Grey);
}

// A wrong row stride, swapped channels or rows in the wrong order all differ from Qt's reader
// by far more than two decoders' rounding.
TEST_P(DecodeJpegGoodTest, MatchesQtsOwnReaderPixelForPixel) {
    const TBytes bytes = GetParam().Bytes();
    const QImage mine = DecodeJpeg(bytes).Image;
    const QImage reference =
        QImage::fromData(ToQt(bytes), "JPEG").convertToFormat(QImage::Format_RGB888);
    ASSERT_FALSE(reference.isNull());
    ASSERT_EQ(mine.size(), reference.size());
    int worst = 0;
    for (int y = 0; y < mine.height(); ++y) {
        const uchar* a = mine.constScanLine(y);
        const uchar* b = reference.constScanLine(y);
        for (int x = 0; x < mine.width() * 3; ++x) {
            worst = std::max(worst, std::abs(int(a[x]) - int(b[x])));
        }
    }
    EXPECT_LE(worst, 2);
}

INSTANTIATE_TEST_SUITE_P(
    , DecodeJpegGoodTest,
    ::testing::Values(
        TGoodRow{"Embedded", Embedded, 110, 157, false, false},
        TGoodRow{"Progressive", [] { return Fixture("progressive.jpg"); }, 110, 157, true, false},
        TGoodRow{"OneGreyChannel", [] { return Fixture("grey.jpg"); }, 110, 157, false, true}),
    [](const auto& case_) { return case_.param.Name; });

// The build step that turns the file into an array must not drop, add or change a byte.
TEST(EmbeddedPictureTest, IsTheKeptJpegByteForByte) {
    EXPECT_EQ(Embedded(), FileBytes(QUORVANE_HELP_PICTURE));
}

TEST(EmbeddedPictureTest, ShowsTheDarkChipOnTheGreenBoard) {
    const QImage image = DecodeJpeg(HelpPictureJpeg()).Image;
    const QColor board = image.pixelColor(3, 3);
    EXPECT_GT(board.green(), board.red() + 40);
    EXPECT_GT(board.green(), board.blue() + 40);
    const QColor body = image.pixelColor(40, 140);
    EXPECT_LT(std::max({body.red(), body.green(), body.blue()}), 60);
}

// ---- bytes that are not a whole JPEG

struct TBadRow {
    std::string Name;
    std::function<TBytes()> Bytes;
    std::string Message; // libjpeg's own text
};

void PrintTo(const TBadRow& row, std::ostream* out) {
    *out << row.Name;
}

class DecodeJpegBadTest : public ::testing::TestWithParam<TBadRow> {};

TEST_P(DecodeJpegBadTest, ThrowsLibjpegsMessage) {
    const TBytes bytes = GetParam().Bytes();
    try {
        DecodeJpeg(bytes);
        FAIL() << "decoded without an error";
    } catch (const JpegError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().Message);
    }
}

// After any failure the decoder works as before: nothing of the failed run is left behind.
TEST_P(DecodeJpegBadTest, SparesTheNextDecode) {
    EXPECT_THROW(DecodeJpeg(GetParam().Bytes()), JpegError);
    EXPECT_EQ(DecodeJpeg(HelpPictureJpeg()).Image.size(), QSize(110, 157));
}

TBytes FirstBytes(double share) {
    TBytes bytes = Embedded();
    bytes.resize(std::size_t(double(bytes.size()) * share));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    , DecodeJpegBadTest,
    ::testing::Values(
        TBadRow{"NoBytes", [] { return TBytes{}; }, "Empty input file"},
        TBadRow{"NotAJpeg", [] { return TBytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}; },
                "Not a JPEG file: starts with 0x47 0x49"},
        TBadRow{"CutInTheHeader", [] { return FirstBytes(0.05); }, "Premature end of JPEG file"},
        TBadRow{"CutInTheScan", [] { return FirstBytes(0.6); }, "Premature end of JPEG file"},
        TBadRow{"EndMarkerMissing",
                [] {
                    TBytes bytes = Embedded();
                    bytes.resize(bytes.size() - 2);
                    return bytes;
                },
                "Premature end of JPEG file"},
        TBadRow{"EndMarkerInsideTheScan",
                [] {
                    TBytes bytes = Embedded();
                    const std::size_t at = (MarkerAt(bytes, StartOfScan) + bytes.size()) / 2;
                    bytes[at] = 0xFF;
                    bytes[at + 1] = EndOfImage;
                    return bytes;
                },
                "Corrupt JPEG data: premature end of data segment"},
        TBadRow{"TwelveBitSamples", [] { return WithFrameField(2, {12}); },
                "Unsupported JPEG data precision 12"},
        TBadRow{"NoWidth",
                [] {
                    return WithFrameField(5, {0, 0});
                },
                "Empty JPEG image (DNL not supported)"},
        TBadRow{"BadHuffmanTable",
                [] {
                    TBytes bytes = Embedded();
                    bytes[MarkerAt(bytes, HuffmanTable) + 4] = 0x35; // class 3 does not exist
                    return bytes;
                },
                "Bogus DHT index 37"},
        TBadRow{"LargestSizeAHeaderCanClaim",
                [] {
                    return WithFrameField(3, {0xFF, 0xDC, 0xFF, 0xDC});
                },
                "Picture too large: 65500 x 65500 pixels"}),
    [](const auto& case_) { return case_.param.Name; });

} // namespace
} // namespace quorvane::test
