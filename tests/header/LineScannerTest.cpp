// The scanner's reading of a header text: which lines count, the 255-character limits, the
// symbol cut, "SRAM_START" with and without "=", and the same results however the text arrives
// in blocks.
#include "header/LineScanner.h"

#include "tests/device/NamedRows.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cstdio>
#include <cstring>
#include <memory>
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

// What a text without the line in question gives: no device name, no SRAM start.
constexpr const char* NoDevice = "";
constexpr const char* NoSram = "(none)";

TScanResult ResultOf(const THeader& header) {
    return {header.DeviceName, header.SramStart.value_or(NoSram), header.HasSPL, header.HasSPH,
            PortTableText(header.Ports)};
}

THeader ScanBlocksToHeader(const std::vector<std::string_view>& blocks) {
    THeader header;
    THeaderLineScanner scanner(header);
    for (const std::string_view block : blocks)
        scanner.Feed(block);
    scanner.Finish();
    return header;
}

// Scans the text in the given blocks.
TScanResult ScanBlocks(const std::vector<std::string_view>& blocks) {
    return ResultOf(ScanBlocksToHeader(blocks));
}

struct TScanRow : TNamedRow {
    std::string Text;
    TScanResult Expected;
};

class ScanText : public ::testing::TestWithParam<TScanRow> {};

TEST_P(ScanText, WholeText) {
    EXPECT_EQ(ResultOf(ScanHeaderText(GetParam().Text)), GetParam().Expected);
}

TEST_P(ScanText, TwoBlocksAnywhere) {
    const std::string_view text = GetParam().Text;
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        ASSERT_EQ(ScanBlocks({text.substr(0, cut), text.substr(cut)}), GetParam().Expected)
            << "cut at " << cut;
    }
}

TEST_P(ScanText, RandomSmallBlocks) {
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

// Nothing recognised: no device, no SRAM, no flags, no ports.
const TScanResult Nothing{NoDevice, NoSram, false, false, {}};

TScanResult Device(const std::string& name) {
    return {name, NoSram, false, false, {}};
}
TScanResult Sram(const std::string& value) {
    return {NoDevice, value, false, false, {}};
}
TScanResult Spl() {
    return {NoDevice, NoSram, true, false, {}};
}
TScanResult PortSlots(std::vector<std::string> slots) {
    return {NoDevice, NoSram, false, false, std::move(slots)};
}

INSTANTIATE_TEST_SUITE_P(
    LineRules, ScanText,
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
                 {"ATMEGA8", NoSram, true, false, {}}},
        TScanRow{"EmptyText", "", Nothing}, TScanRow{"OnlyLineEnds", "\r\n\n\r\r", Nothing},
        TScanRow{
            "OnlyOtherLines",
            ";.device ATmega8\n.include \"m8def.inc\"\n.def rmp = r16\n#define SPL 1\n.set SPH = 1",
            Nothing},
        TScanRow{"ZeroBeforeDeviceLine",
                 ".equ SPL = 0x3d\n" + Zero + ".device ATmega8\n.equ SPH = 0x3e\n",
                 {NoDevice, NoSram, true, false, {}}},
        TScanRow{"ZeroInsideDeviceLine", ".device ATme" + Zero + "ga8\n.equ SPL = 1",
                 Device("ATME")},
        TScanRow{"ZeroAfterCarriageReturn", ".device ATmega8\r" + Zero + "\n.equ SPL = 1",
                 Device("ATMEGA8")},
        TScanRow{
            "LowerAndMixedCase",
            ".DeViCe atMega8\n.eQu spl = 1\n.EqU Sph = 1\n.equ portb3 = 3\n.equ sram_start = 0x60",
            {"ATMEGA8", " 0X60", true, true, {"B3"}}},
        // The name is letters, digits and "_", as avra takes it; a to z alone are upper-cased.
        TScanRow{"NameOfNameCharactersAlone", ".device atmega8_z\xe4\xb5{", Device("ATMEGA8_Z")},
        TScanRow{"ControlCharactersEndTheName", ".device ATmega8\x01\x7f", Device("ATMEGA8")},
        TScanRow{"HighBytesInSramValue", ".equ SRAM_START = 0xff \xe4z\x80",
                 Sram(" 0XFF \xe4Z\x80")},
        // avra takes an indented directive.
        TScanRow{"LeadingBlanksBeforeDevice", " .device ATmega8\n .equ SPL = 1", Device("ATMEGA8")},
        TScanRow{"LeadingTabBeforeDevice", "\t.device ATmega8\n\t.equ SPL = 1", Device("ATMEGA8")},
        // The name is the first word: what follows it is no part of it.
        TScanRow{"DeviceTrailingBlank", ".device ATmega8 ", Device("ATMEGA8")},
        TScanRow{"DeviceWithComment", ".device ATmega8 ; the device", Device("ATMEGA8")},
        TScanRow{"DeviceWithCommentAfterTab", ".device ATmega8\t;x", Device("ATMEGA8")},
        TScanRow{"DeviceWithCommentUnspaced", ".device ATmega8;x", Device("ATMEGA8")},
        TScanRow{"DeviceWithSlashComment", ".device ATxmega128A1 // the device",
                 Device("ATXMEGA128A1")},
        TScanRow{"DeviceBlanksOnly", ".device   \t ", Device("")},
        TScanRow{"DeviceAfterTab", ".device\tATmega8", Device("ATMEGA8")},
        // The directive is a whole word: no device line at all.
        TScanRow{"DirectiveRunsOn", ".deviceXATmega8", Nothing},
        TScanRow{"DirectiveWithUnderscore", ".device_x ATmega8", Nothing},
        TScanRow{"DirectivePlural", ".devices ATmega8", Nothing},
        TScanRow{"DirectiveAndTab", ".device\tATmega8", Device("ATMEGA8")},
        TScanRow{"DeviceTwoBlanks", ".device  ATmega8", Device("ATMEGA8")},
        TScanRow{"DeviceSevenCharacters", ".device", Device("")},
        TScanRow{"DeviceEightCharacters", ".device ", Device("")},
        TScanRow{"DeviceLineNotASymbolLine", ".device .equ SPL", Device("")},
        // A second line makes the text no header (the read refuses it); the first one names.
        TScanRow{"FirstDeviceLineNames", ".device ATmega8\n.device ATtiny10\n", Device("ATMEGA8")},
        TScanRow{"ShortOfDevice", ".devic ATmega8", Nothing},
        TScanRow{"SymbolSpl", ".equ SPL = 0x3d", Spl()},
        TScanRow{"SymbolSph", ".equ SPH = 0x3e", {NoDevice, NoSram, false, true, {}}},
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
        // A port letter is A to Z: a high byte or a digit there names no port.
        TScanRow{"PortLetterHighByte",
                 ".equ PORT\xe4"
                 "3 = 1",
                 Nothing},
        TScanRow{"PortLetterDigit", ".equ PORT10 = 1\n.equ PORTa1 = 1", PortSlots({"A1"})},
        TScanRow{
            "PortsAfterTenOthers",
            ".equ PORTC0 = 0\n.equ PORTD0 = 0\n.equ PORTE0 = 0\n.equ PORTF0 = 0\n"
            ".equ PORTG0 = 0\n.equ PORTH0 = 0\n.equ PORTJ0 = 0\n.equ PORTK0 = 0\n"
            ".equ PORTL0 = 0\n.equ PORTM0 = 0\n.equ PORTA1 = 1\n.equ PORTB2 = 2",
            PortSlots({"C0", "D0", "E0", "F0", "G0", "H0", "J0", "K0", "L0", "M0", "A1", "B2"})}),
    TRowName{});

// Lines that run past the 263 characters that the device and symbol rules look at.
INSTANTIATE_TEST_SUITE_P(
    LongLines, ScanText,
    ::testing::Values(
        TScanRow{"DeviceNameOf255", ".device " + Repeat('b', 255), Device(Repeat('B', 255))},
        TScanRow{"DeviceNameCutAt255", ".device " + Repeat('a', 254) + "xyz",
                 Device(Repeat('A', 254) + "X")},
        TScanRow{"DeviceNameOfAThousand",
                 ".device " + Repeat('d', 1000) + "\n.equ SPL = 1",
                 {Repeat('D', 255), NoSram, true, false, {}}},
        TScanRow{"LongCommentBeforeDevice", ";" + Repeat('c', 5000) + "\r\n.device ATmega8",
                 Device("ATMEGA8")},
        TScanRow{"LongDotLineBeforeSph",
                 ".x" + Repeat('=', 1000) + "\n.equ SPH = 1",
                 {NoDevice, NoSram, false, true, {}}},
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
        TScanRow{"SramEqualsPastHeadValueToEnd",
                 ".equ SRAM_START" + Repeat(' ', 400) + "=0x60\n.equ SPL = 1",
                 {NoDevice, "0X60", true, false, {}}},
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
        TScanRow{"TwoSramsEqualsInHeadThenTail",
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
        TScanRow{"LongSramNoEqualsThenEquals",
                 ".equ SRAM_START" + Repeat(' ', 300) + "\n" + Repeat('x', 300) + "= 5",
                 Sram(".EQU SRAM_START" + Repeat(' ', 240))}),
    TRowName{});

// The facts that decide the frame on each core, written as text: the registers defined, then a
// port per letter that has any: its DD<x><n> pins, its DDR<x><n> pins, DDR<x> and its value,
// PORT<x>_DIR, P<x>CR and its value, PIN<x>, and the pins that the event system names
// ("SMCR; B dd03 ddr7 ddr=0x17 dir cr=0x1A pin ev016").
std::string FactsText(const THeader& h) {
    std::string out;
    const TRegisterNames& r = h.Registers;
    const std::pair<bool, const char*> registers[] = {{r.SMCR, "SMCR"},
                                                      {r.MCUCR, "MCUCR"},
                                                      {r.MCUCS, "MCUCS"},
                                                      {r.MCUR, "MCUR"},
                                                      {r.CPU_SPL, "CPU_SPL"},
                                                      {r.CPU_SPH, "CPU_SPH"},
                                                      {r.SLPCTRL_CTRLA, "SLPCTRL_CTRLA"},
                                                      {r.SLEEP_CTRL, "SLEEP_CTRL"},
                                                      {r.SRAM_START, "SRAM_START"},
                                                      {h.HasSP, "SP"}};
    for (const auto& [defined, name] : registers) {
        if (defined)
            out += (out.empty() ? "" : " ") + std::string(name);
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const TPortEquates& n = *PortEquatesOf(h, letter);
        if (n == TPortEquates{})
            continue;
        out += "; " + std::string(1, letter);
        const auto pins = [&out](const char* kind, const std::bitset<8>& set) {
            if (set.none())
                return;
            out += std::string(" ") + kind;
            for (std::size_t pin = 0; pin < 8; ++pin) {
                if (set.test(pin))
                    out += static_cast<char>('0' + pin);
            }
        };
        pins("dd", n.DdNames);
        pins("ddr", n.DdrNames);
        if (n.HasDdrRegister) {
            char value[16] = "?";
            if (n.DdrAddress)
                std::snprintf(value, sizeof value, "0x%X", *n.DdrAddress);
            out += std::string(" ddr=") + value;
        }
        if (n.HasDirRegister)
            out += " dir";
        if (n.HasControlRegister) {
            char value[16] = "?";
            if (n.ControlAddress)
                std::snprintf(value, sizeof value, "0x%X", *n.ControlAddress);
            out += std::string(" cr=") + value;
        }
        if (n.HasPinRegister)
            out += " pin";
        pins("ev", n.EventPins);
    }
    return out;
}

struct TFactsRow : TNamedRow {
    std::string Text;
    std::string Facts;
};

// `fact` of the record of the whole text, and of the text fed in two blocks cut at each
// position, is `want`.
template <class TFact, class TWant>
void ExpectAtEveryCut(std::string_view text, TFact fact, const TWant& want) {
    EXPECT_EQ(fact(ScanHeaderText(text)), want);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        ASSERT_EQ(fact(ScanBlocksToHeader({text.substr(0, cut), text.substr(cut)})), want)
            << "cut at " << cut;
    }
}

class ScanFactsTest : public ::testing::TestWithParam<TFactsRow> {};

TEST_P(ScanFactsTest, WholeAndInTwoBlocks) {
    ExpectAtEveryCut(GetParam().Text, FactsText, GetParam().Facts);
}

// Symbols in any spacing after ".equ", cut at a blank, a tab or "=", in any letter case.
INSTANTIATE_TEST_SUITE_P(
    , ScanFactsTest,
    ::testing::Values(
        TFactsRow{"SleepRegisters",
                  ".equ\tSMCR\t= 0x33\n.equ\tMCUCR\t= 0x35\n.equ MCUCS =$07\n.equ MCUR = 0x35",
                  "SMCR MCUCR MCUCS MCUR"},
        TFactsRow{"ModernCore",
                  ".equ CPU_SPL = 61 ; Stack Pointer Low\n.equ CPU_SPH = 62\n"
                  ".equ SLPCTRL_CTRLA = 80\n.equ    SRAM_START    = INTERNAL_SRAM_START",
                  "CPU_SPL CPU_SPH SLPCTRL_CTRLA SRAM_START"},
        TFactsRow{"XmegaWithSlashComments",
                  ".equ CPU_SPL = 61\t\t// Stack Pointer Low\n"
                  ".equ SLEEP_CTRL = 72\t\t// Control Register",
                  "CPU_SPL SLEEP_CTRL"},
        TFactsRow{"AnySpacingAndCase", ".EQU\t \tsmcr=1\n.equ  Cpu_Spl\t=61", "SMCR CPU_SPL"},
        TFactsRow{"EqualsEndsTheSymbol", ".equ SMCR=0x33", "SMCR"},
        TFactsRow{"NoBlankAfterEqu", ".equSMCR = 1\n.equ", ""},
        TFactsRow{"LongerOrShorterNames",
                  ".equ SMCRX = 1\n.equ MCUC = 1\n.equ CPU_SPL_offset = 0x0D\n"
                  ".equ SLEEP_CTRL_offset = 0\n.equ SRAM_START_2 = 1",
                  ""},
        TFactsRow{"NotAtLineStart", " .equ SMCR = 1\n;.equ MCUCR = 1\n#define SLEEP_CTRL 72", ""},
        TFactsRow{"ClassicDirectionBits",
                  ".equ\tDDRB\t= 0x17\n.equ\tDDB0\t= 0\n.equ\tDDB3\t= 3\n"
                  ".equ\tDDRD\t= 0x11\n.equ\tDDD7\t= 7",
                  "; B dd03 ddr=0x17; D dd7 ddr=0x11"},
        TFactsRow{"PackDirectionBits",
                  ".equ\tDDRB\t= 0x04 ; \n.equ\tDDRB0\t= 0 ; Bit 0\n"
                  ".equ\tDDRB7\t= 7 ; Bit 7",
                  "; B ddr07 ddr=0x4"},
        TFactsRow{"ExtendedDirectionRegister",
                  ".equ\tDDRH\t= 0x101\t; MEMORY MAPPED\n"
                  ".equ DDRF = $61\n.equ DDRA = 26",
                  "; A ddr=0x1A; F ddr=0x61; H ddr=0x101"},
        TFactsRow{"DirectionValueNotANumber", ".equ DDRB = (0x17)", "; B ddr=?"},
        // The ATtiny28: port A's direction bits in PACR, port B's pins read through PINB alone.
        TFactsRow{"PortControlAndPinRegisters",
                  ".equ\tPACR\t=$1a\n.equ\tPINA\t=$19\n.equ\tPINB\t=$16\n.equ PBCR\n"
                  ".equ PINAB = 1\n.equ PACRX = 1\n.equ P1CR = 1\n.equ PIN1 = 1",
                  "; A cr=0x1A pin; B cr=? pin"},
        // The 8-bit stack pointer of the AT90S4433, in the tight form of SPL's rule.
        TFactsRow{"EightBitStackPointer", ".equ\tSP\t= 0x3d\n.equ SPX = 1\n.equ  SP = 1", "SP"},
        TFactsRow{"NoEightBitStackPointer", ".equ SP= 1\n.equ SPL = 1\n.equSP = 1", ""},
        TFactsRow{"PinsPastSevenAreNoBits", ".equ DDB8 = 8\n.equ DDRB9 = 9\n.equ DDB = 1", ""},
        TFactsRow{"ModernPorts",
                  ".equ PORTA_DIR = 1024\n.equ PORTB_DIR = 0x0420\n.equ PORTA_DIRSET = 1025\n"
                  ".equ VPORTC_DIR = 8\n.equ PORTR_DIR = 2016",
                  "; A dir; B dir; R dir"},
        // The AVR32DA28's port F: PF0, PF1 and PF6, from any channel, in any case.
        TFactsRow{"EventSystemPins",
                  ".equ EVSYS_CHANNEL4_PORTF_PIN0_gc = (0x48<<0) ; Port F Pin 0\n"
                  ".equ EVSYS_CHANNEL5_PORTF_PIN1_gc = (0x49<<0)\n"
                  ".equ\tevsys_channel4_portf_pin6_GC=1\n"
                  ".equ EVSYS_PORTA_PIN7_gc = 1\n"
                  ".equ EVSYS_CHMUX_PORTR_PIN1_gc = (0x79<<0) ; Port R, Pin1",
                  "; A ev7; F ev016; R ev1"},
        TFactsRow{"NoEventSystemPins",
                  ".equ EVSYSX_PORTA_PIN0_gc = 1\n.equ XEVSYS_CHANNEL0_PORTA_PIN1_gc = 1\n"
                  ".equ EVSYS_CHANNEL0_PORTA_PIN8_gc = 1\n.equ EVSYS_CHANNEL0_PORTA_PIN2_bm = 1\n"
                  ".equ EVSYS_CHANNEL0_PORT1_PIN3_gc = 1\n.equ EVSYS_CHANNEL0_PORTA_PIN4_gcx = 1\n"
                  ".equ EVSYS_CHANNEL0_PORTAPIN5_gc = 1\n; .equ EVSYS_CHANNEL0_PORTA_PIN6_gc = 1\n"
                  ".equ EVSYS_CHANNE\xabL0_PORTA_PIN7_gc = 1\n.equ EVSYS_CH-0_PORTB_PIN0_gc = 1",
                  ""}),
    TRowName{});

struct TSramRow : TNamedRow {
    std::string Text;
    std::optional<std::uint32_t> Address;
};

class SramStartAddressOf : public ::testing::TestWithParam<TSramRow> {};

TEST_P(SramStartAddressOf, IsWhatSramStartNames) {
    ExpectAtEveryCut(GetParam().Text, SramStartAddress, GetParam().Address);
}

const std::string PackSram = "#define INTERNAL_SRAM_START 0x3E00\n"
                             ".equ    SRAM_START    = INTERNAL_SRAM_START\n";

// avra's headers give a number; the pack headers a symbol that a "#define" gives (exact case).
INSTANTIATE_TEST_SUITE_P(
    , SramStartAddressOf,
    ::testing::Values(
        TSramRow{"Hex", ".equ\tSRAM_START\t= 0x0060", 0x60},
        TSramRow{"DollarHex", ".equ SRAM_START = $100 ; start of SRAM", 0x100},
        TSramRow{"Decimal", ".equ SRAM_START = 256", 256}, TSramRow{"Pack", PackSram, 0x3E00},
        TSramRow{"DefineAfterTheEquate",
                 ".equ SRAM_START = INTERNAL_SRAM_START\n#define\tINTERNAL_SRAM_START\t$7000",
                 0x7000},
        TSramRow{"LastDefineCounts", PackSram + "#define INTERNAL_SRAM_START 0x7000 // moved\n",
                 0x7000},
        TSramRow{"LastDefineWithoutANumber", PackSram + "#define INTERNAL_SRAM_START (0x7000)\n",
                 std::nullopt},
        TSramRow{"LongDefineLine",
                 ".equ SRAM_START = INTERNAL_SRAM_START\n#define INTERNAL_SRAM_START 0x3F00" +
                     std::string(300, ' ') + "// a comment past the head",
                 0x3F00},
        TSramRow{"DefineInAnotherCase",
                 ".equ SRAM_START = INTERNAL_SRAM_START\n#DEFINE INTERNAL_SRAM_START 0x10\n",
                 std::nullopt},
        TSramRow{"LongerDefineName",
                 ".equ SRAM_START = INTERNAL_SRAM_START\n#define INTERNAL_SRAM_STARTX 0x10\n"
                 "#define INTERNAL_SRAM_START\n",
                 std::nullopt},
        TSramRow{"XmegaTabs",
                 ".equ\tSRAM_START\t= INTERNAL_SRAM_START\t; start\n"
                 "#define INTERNAL_SRAM_START 0x2000\n",
                 0x2000},
        TSramRow{"ALongerName", PackSram + ".equ SRAM_START = INTERNAL_SRAM_START_2\n",
                 std::nullopt},
        TSramRow{"LastSramStartLineDecides", PackSram + ".equ SRAM_START = 0x0100\n", 0x100},
        TSramRow{"AnExpression", ".equ SRAM_START = 0x100+4", std::nullopt},
        TSramRow{"AnotherSymbol", ".equ SRAM_START = RAMSTART\n#define RAMSTART 0x100",
                 std::nullopt},
        TSramRow{"DefineWithoutSramStart", "#define INTERNAL_SRAM_START 0x3E00", std::nullopt},
        TSramRow{"NoSram", ".equ RAMEND = 0x00DF", std::nullopt}),
    TRowName{});

// The vector equates and the symbols above come from the same lines, and neither rule takes
// the other's lines.
TEST(ScanFacts, VectorsAndRegistersFromOneText) {
    const THeader header = ScanHeaderText(".equ\tINT0addr\t= 0x0001\t; External Interrupt 0\n"
                                          ".equ CRCSCAN_NMI_vect = 1 ; \n"
                                          ".equ\tSMCR\t= 0x33\n"
                                          ".equ INT_VECTORS_SIZE = 26 ; size in words\n");
    EXPECT_EQ(header.Vectors.Count, 2u);
    EXPECT_EQ(header.Vectors.IntVectorsSize, 26u);
    EXPECT_EQ(FactsText(header), "SMCR");
}

// Lines that end just after their first bytes, at the very end of a text held in a buffer of
// exactly its size: the rules look at no byte past it (the sanitizer build sees every such
// read), and give what the same text gives in a larger buffer.
TEST(ScanFacts, ShortLinesAtTheEndOfTheTextReadNothingPastIt) {
    for (const std::string text :
         {".equ P\r0", ".equ\tP\r0", ".equ P", ".equ PO\n", ".equ S\r", ".equ DD\n", ".equ D",
          ".equ M\n", ".equ C\n", ".equ x\n", ".device\n", " .equ\n", ".equ SP\n"}) {
        SCOPED_TRACE(text);
        const auto exact = std::make_unique<char[]>(text.size());
        std::memcpy(exact.get(), text.data(), text.size());
        const THeader inExact = ScanHeaderText({exact.get(), text.size()});
        EXPECT_EQ(inExact, ScanHeaderText(text + std::string(64, '\n')));
    }
}

} // namespace
} // namespace quorvane::test
