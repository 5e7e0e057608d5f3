// The scanner's reading of a header text: which lines count, the 255-character limits, the
// symbol cut, "SRAM_START" with and without "=", and the same results however the text arrives
// in blocks.
#include "header/LineScanner.h"

#include "tests/device/CoreTestFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}
const std::string Zero(1, '\0');

struct TScanResult {
    std::string DeviceName;
    std::string SramStart;
    bool HasSPL = false;
    bool HasSPH = false;
    std::vector<std::string> Ports;

    bool operator==(const TScanResult&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TScanResult& r) {
    out << "{DeviceName \"" << r.DeviceName << "\" (" << r.DeviceName.size() << "), SramStart \""
        << r.SramStart << "\" (" << r.SramStart.size() << "), SPL " << r.HasSPL << ", SPH "
        << r.HasSPH << ", ports";
    for (const std::string& port : r.Ports)
        out << ' ' << port;
    return out << '}';
}

// What an earlier file left: a text the scan keeps unless the file has the line in question.
constexpr const char* OldDevice = "OLDDEVICE";
constexpr const char* OldSram = "OLDSRAM";

TGenerationSettings StartSettings() {
    TGenerationSettings settings;
    settings.DeviceName = OldDevice;
    settings.SramStart = OldSram;
    settings.HeaderFileName = "kept.inc";
    settings.DirMaskA = "(1<<DDA0)";
    settings.DirMaskB = "0";
    return settings;
}

TScanResult ResultOf(const TGenerationSettings& settings) {
    // The scan of the text touches nothing else in the settings.
    EXPECT_EQ(settings.HeaderFileName, "kept.inc");
    EXPECT_EQ(settings.DirMaskA, "(1<<DDA0)");
    EXPECT_EQ(settings.DirMaskB, "0");
    return {settings.DeviceName, settings.SramStart, settings.HasSPL, settings.HasSPH,
            PortTableText()};
}

// Scans the text in the given blocks, from a fresh port table.
TScanResult ScanBlocks(const std::vector<std::string_view>& blocks) {
    ClearPorts();
    TGenerationSettings settings = StartSettings();
    THeaderLineScanner scanner(settings);
    for (const std::string_view block : blocks)
        scanner.Feed(block);
    scanner.Finish();
    return ResultOf(settings);
}

struct TScanRow : TNamedRow {
    std::string Text;
    TScanResult Expected;
};

class ScanHeaderTextTest : public TCoreParamTest<TScanRow> {};

TEST_P(ScanHeaderTextTest, WholeText) {
    TGenerationSettings settings = StartSettings();
    ScanHeaderText(GetParam().Text, settings);
    EXPECT_EQ(ResultOf(settings), GetParam().Expected);
}

TEST_P(ScanHeaderTextTest, TwoBlocksAtEveryPosition) {
    const std::string_view text = GetParam().Text;
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        ASSERT_EQ(ScanBlocks({text.substr(0, cut), text.substr(cut)}), GetParam().Expected)
            << "cut at " << cut;
    }
}

TEST_P(ScanHeaderTextTest, RandomSmallBlocks) {
    const std::string_view text = GetParam().Text;
    std::mt19937 random(7);
    for (int round = 0; round < 8; ++round) {
        std::vector<std::string_view> blocks;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t size = std::min<std::size_t>(random() % 9, text.size() - at);
            blocks.push_back(text.substr(at, size));
            at += size;
        }
        ASSERT_EQ(ScanBlocks(blocks), GetParam().Expected) << "round " << round;
    }
}

const std::string FourLines = ".device ATmega8\n"
                              ".equ SPL = 0x3d\n"
                              ".equ PORTB3 = 3\n"
                              ".equ SRAM_START = 0x0060\n";
const TScanResult FourLinesResult{"ATMEGA8", " 0X0060", true, false, {"B3"}};

std::string WithLineEnds(const std::string& text, const std::string& end) {
    std::string out;
    for (const char c : text)
        out += c == '\n' ? end : std::string(1, c);
    return out;
}

// Nothing recognised: the earlier texts stay, no flags, no ports.
const TScanResult Nothing{OldDevice, OldSram, false, false, {}};

TScanResult Device(const std::string& name) {
    return {name, OldSram, false, false, {}};
}
TScanResult Sram(const std::string& value) {
    return {OldDevice, value, false, false, {}};
}
TScanResult Spl() {
    return {OldDevice, OldSram, true, false, {}};
}
TScanResult PortSlots(std::vector<std::string> slots) {
    return {OldDevice, OldSram, false, false, std::move(slots)};
}

INSTANTIATE_TEST_SUITE_P(
    LineRules, ScanHeaderTextTest,
    ::testing::Values(
        TScanRow{"FourLineExample", FourLines, FourLinesResult},
        TScanRow{"FourLinesCrLf", WithLineEnds(FourLines, "\r\n"), FourLinesResult},
        TScanRow{"FourLinesCr", WithLineEnds(FourLines, "\r"), FourLinesResult},
        TScanRow{"FourLinesLfCr", WithLineEnds(FourLines, "\n\r"), FourLinesResult},
        TScanRow{"FourLinesMixed",
                 ".device ATmega8\r\n.equ SPL = 0x3d\r.equ PORTB3 = 3\n.equ SRAM_START = 0x0060",
                 FourLinesResult},
        TScanRow{"NoLineEndAtTheEnd",
                 ".equ SPL = 0x3d\n.device ATmega8",
                 {"ATMEGA8", OldSram, true, false, {}}},
        TScanRow{"EmptyText", "", Nothing}, TScanRow{"OnlyLineEnds", "\r\n\n\r\r", Nothing},
        TScanRow{
            "OnlyOtherLines",
            ";.device ATmega8\n.include \"m8def.inc\"\n.def rmp = r16\n#define SPL 1\n.set SPH = 1",
            Nothing},
        TScanRow{"ZeroBeforeDeviceLine",
                 ".equ SPL = 0x3d\n" + Zero + ".device ATmega8\n.equ SPH = 0x3e\n",
                 {OldDevice, OldSram, true, false, {}}},
        TScanRow{"ZeroInsideDeviceLine", ".device ATme" + Zero + "ga8\n.equ SPL = 1",
                 Device("ATME")},
        TScanRow{"ZeroAfterCarriageReturn", ".device ATmega8\r" + Zero + "\n.equ SPL = 1",
                 Device("ATMEGA8")},
        TScanRow{
            "LowerAndMixedCase",
            ".DeViCe atMega8\n.eQu spl = 1\n.EqU Sph = 1\n.equ portb3 = 3\n.equ sram_start = 0x60",
            {"ATMEGA8", " 0X60", true, true, {"B3"}}},
        TScanRow{"OnlyAToZUpperCased", ".device atmega8\xe4\xb5\xff_z{",
                 Device("ATMEGA8\xe4\xb5\xff_Z{")},
        TScanRow{"HighBytesInSramValue", ".equ SRAM_START = 0xff \xe4z\x80",
                 Sram(" 0XFF \xe4Z\x80")},
        TScanRow{"LeadingBlankNotRecognised", " .device ATmega8\n .equ SPL = 1", Nothing},
        TScanRow{"LeadingTabNotRecognised", "\t.device ATmega8\n\t.equ SPL = 1", Nothing},
        TScanRow{"DeviceTrailingBlank", ".device ATmega8 ", Device("ATMEGA8 ")},
        TScanRow{"DeviceWithComment", ".device ATmega8 ; the device",
                 Device("ATMEGA8 ; THE DEVICE")},
        TScanRow{"DeviceAfterTab", ".device\tATmega8", Device("ATMEGA8")},
        TScanRow{"DeviceEighthCharacterSkipped", ".deviceXATmega8", Device("ATMEGA8")},
        TScanRow{"DeviceTwoBlanks", ".device  ATmega8", Device(" ATMEGA8")},
        TScanRow{"DeviceSevenCharacters", ".device", Device("")},
        TScanRow{"DeviceEightCharacters", ".device ", Device("")},
        TScanRow{"DeviceLineNotASymbolLine", ".device .equ SPL", Device(".EQU SPL")},
        TScanRow{"LastDeviceLineWins", ".device ATmega8\n.device ATtiny10\n", Device("ATTINY10")},
        TScanRow{"ShortOfDevice", ".devic ATmega8", Nothing},
        TScanRow{"SymbolSpl", ".equ SPL = 0x3d", Spl()},
        TScanRow{"SymbolSph", ".equ SPH = 0x3e", {OldDevice, OldSram, false, true, {}}},
        TScanRow{"SymbolAtLineEnd", ".equ SPL", Spl()},
        TScanRow{"TabInPlaceOfBlank", ".equ\tSPL\t= 0x3d", Spl()},
        TScanRow{"FifthCharacterSkipped", ".equXSPL = 1", Spl()},
        TScanRow{"TwoBlanksAfterEqu", ".equ  SPL = 0x3d\n.equ  PORTB3 = 3", Nothing},
        TScanRow{"EqualsRightAfterSymbol", ".equ SPL= 0x3d\n.equ SPH=0x3e\n.equ PORTB3=3", Nothing},
        TScanRow{"SymbolLongerThanSpl", ".equ SPLX = 1\n.equ SPHH = 1", Nothing},
        TScanRow{"EquWithNothingAfter", ".equ\n.equ \n.equ  ", Nothing},
        TScanRow{"SetIsNotEqu", ".set SPL = 1\n.def SPL = r16", Nothing},
        TScanRow{"SramStartWithComment", ".equ SRAM_START = 0x0060 ; start of ram",
                 Sram(" 0X0060 ; START OF RAM")},
        TScanRow{"SramStartWithoutEquals", ".equ SRAM_START 0x60", Sram(".EQU SRAM_START 0X60")},
        TScanRow{"SramStartAlone", ".equ SRAM_START", Sram(".EQU SRAM_START")},
        TScanRow{"SramStartNoBlankAfterEquals", ".equ SRAM_START\t=0x60", Sram("0X60")},
        TScanRow{"SramStartEmptyValue", ".equ SRAM_START =", Sram("")},
        TScanRow{"SramStartTwoEquals", ".equ SRAM_START = a = b", Sram(" A = B")},
        TScanRow{"LastSramStartWins", ".equ SRAM_START = 0x60\n.equ SRAM_START = 0x100",
                 Sram(" 0X100")},
        // Only a to z are folded: DEL is not a lower-case underscore.
        TScanRow{"DelIsNotUnderscore", ".equ SRAM\x7fSTART = 0x60", Nothing},
        TScanRow{"SramStartLongerSymbol", ".equ SRAM_STARTX = 1\n.equ SRAM_START_2 = 2", Nothing},
        TScanRow{"PortPins", ".equ PORTD7 = 7\n.equ PORTB0 = 0\n.equ PORTB3 = 3\n.equ PORTD0 = 0",
                 PortSlots({"D07", "B03"})},
        TScanRow{"PortRegisterNotAPin",
                 ".equ PORTB = 0x18\n.equ PORTB10 = 1\n.equ PINB3 = 3\n.equ DDB3 = 3", Nothing},
        TScanRow{"PortOddSixthCharacter", ".equ PORTBX = 1\n.equ PORTA9 = 1",
                 PortSlots({"B", "A"})},
        TScanRow{"PortLetterHighByte",
                 ".equ PORT\xe4"
                 "3 = 1",
                 PortSlots({"\xe4"
                            "3"})},
        TScanRow{
            "PortsAfterTenOthers",
            ".equ PORTC0 = 0\n.equ PORTD0 = 0\n.equ PORTE0 = 0\n.equ PORTF0 = 0\n"
            ".equ PORTG0 = 0\n.equ PORTH0 = 0\n.equ PORTJ0 = 0\n.equ PORTK0 = 0\n"
            ".equ PORTL0 = 0\n.equ PORTM0 = 0\n.equ PORTA1 = 1\n.equ PORTB2 = 2",
            PortSlots({"C0", "D0", "E0", "F0", "G0", "H0", "J0", "K0", "L0", "M0", "A1", "B2"})}),
    TRowName{});

// Lines that run past the 263 characters that the device and symbol rules look at.
INSTANTIATE_TEST_SUITE_P(
    LongLines, ScanHeaderTextTest,
    ::testing::Values(
        TScanRow{"DeviceNameOf255", ".device " + Repeat('b', 255), Device(Repeat('B', 255))},
        TScanRow{"DeviceNameCutAt255", ".device " + Repeat('a', 254) + "xyz",
                 Device(Repeat('A', 254) + "X")},
        TScanRow{"DeviceNameOfAThousand",
                 ".device " + Repeat('d', 1000) + "\n.equ SPL = 1",
                 {Repeat('D', 255), OldSram, true, false, {}}},
        TScanRow{"LongCommentBeforeDevice", ";" + Repeat('c', 5000) + "\r\n.device ATmega8",
                 Device("ATMEGA8")},
        TScanRow{"LongDotLineBeforeSph",
                 ".x" + Repeat('=', 1000) + "\n.equ SPH = 1",
                 {OldDevice, OldSram, false, true, {}}},
        TScanRow{"LongSymbolIgnored",
                 ".equ SPL" + Repeat('x', 300) + " = 1\n.equ " + Repeat('y', 250) + " SPL",
                 Nothing},
        TScanRow{"SplWithLongComment", ".equ SPL = 0x3d ; " + Repeat('s', 600), Spl()},
        TScanRow{"PortWithLongComment", ".equ PORTB3 = 3 ; " + Repeat('p', 600), PortSlots({"B3"})},
        TScanRow{"SramValueCutAt255", ".equ SRAM_START =" + Repeat('v', 300),
                 Sram(Repeat('V', 255))},
        TScanRow{"SramValueOf255", ".equ SRAM_START =" + Repeat('v', 255), Sram(Repeat('V', 255))},
        TScanRow{"SramValueFromHeadIntoTail",
                 ".equ SRAM_START" + Repeat(' ', 233) + "= 0x" + Repeat('f', 300),
                 Sram(" 0X" + Repeat('F', 252))},
        TScanRow{"SramEqualsLastInHead", ".equ SRAM_START" + Repeat(' ', 247) + "= 0x60",
                 Sram(" 0X60")},
        TScanRow{"SramEqualsFirstPastHead", ".equ SRAM_START" + Repeat(' ', 248) + "= 0x60",
                 Sram(" 0X60")},
        TScanRow{"SramEqualsFarPastHead", ".equ SRAM_START" + Repeat(' ', 3000) + "= 0x60 ; c",
                 Sram(" 0X60 ; C")},
        TScanRow{"SramEqualsPastHeadLongValue",
                 ".equ SRAM_START" + Repeat('\t', 400) + "=" + Repeat('w', 600),
                 Sram(Repeat('W', 255))},
        TScanRow{"SramEqualsPastHeadValueEndsAtLineEnd",
                 ".equ SRAM_START" + Repeat(' ', 400) + "=0x60\n.equ SPL = 1",
                 {OldDevice, "0X60", true, false, {}}},
        TScanRow{"SramSecondEqualsPastHead", ".equ SRAM_START = 0x" + Repeat('1', 300) + "=2",
                 Sram(" 0X" + Repeat('1', 252))},
        TScanRow{"SramLongLineWithoutEquals", ".equ SRAM_START " + Repeat('y', 300),
                 Sram(".EQU SRAM_START " + Repeat('Y', 239))},
        TScanRow{"SramZeroInsideLongValue",
                 ".equ SRAM_START" + Repeat(' ', 300) + "= 0x1" + Zero + "23", Sram(" 0X1")},
        TScanRow{"LongSramThenShortSram",
                 ".equ SRAM_START" + Repeat(' ', 300) + "= 0x100\n.equ SRAM_START = 0x60",
                 Sram(" 0X60")},
        TScanRow{"TwoLongSramLines",
                 ".equ SRAM_START" + Repeat(' ', 300) + "= 0x100\n.equ SRAM_START" +
                     Repeat(' ', 300) + "= 0x60",
                 Sram(" 0X60")},
        TScanRow{"TwoLongSramLinesEqualsInHeadThenPastHead",
                 ".equ SRAM_START = 0x" + Repeat('1', 300) + "\n.equ SRAM_START" +
                     Repeat(' ', 300) + "= 0x60",
                 Sram(" 0X60")},
        TScanRow{"ShortSramThenLongSram",
                 ".equ SRAM_START = 0x60\n.equ SRAM_START" + Repeat(' ', 300) + "= 0x100",
                 Sram(" 0X100")},
        TScanRow{"LongSramThenLongOtherLine",
                 ".equ SRAM_START" + Repeat(' ', 300) + "= 0x100\n.equ RAMEND" + Repeat(' ', 300) +
                     "= 0x45f\n" + ".equ SRAM_START" + Repeat(' ', 300) + "\n.equ SRAM_SIZE" +
                     Repeat(' ', 300) + "= 1024",
                 Sram(".EQU SRAM_START" + Repeat(' ', 240))},
        TScanRow{"LongSramWithoutEqualsThenLongEquals",
                 ".equ SRAM_START" + Repeat(' ', 300) + "\n" + Repeat('x', 300) + "= 5",
                 Sram(".EQU SRAM_START" + Repeat(' ', 240))}),
    TRowName{});

} // namespace
} // namespace quorvane::test
