// A header scanned in parts at once gives what one scan from start to end gives, wherever the
// cuts fall: lines of every line end across them, the last device and "SRAM_START" lines, the
// port table's order, the vector list and its bound, and a zero byte in an early part.
#include "header/PartedScan.h"

#include "header/LineScanner.h"
#include "tests/device/CoreTestFixture.h"
#include "tests/support/Child.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

// The port table is kept apart from the settings, so a snapshot of its text is held here beside
// them. It has to be taken before the next ClearPorts or scan.
struct TResult {
    TGenerationSettings Settings;
    std::vector<std::string> Ports;
};

// The checks are EXPECTs, so one failing round shows each setting that differs. The vector lists
// are compared with == as a yes or no, and a mismatch does not print them.
void ExpectSame(const TResult& got, const TResult& want) {
    EXPECT_EQ(got.Settings.DeviceName, want.Settings.DeviceName);
    EXPECT_EQ(got.Settings.SramStart, want.Settings.SramStart);
    EXPECT_EQ(got.Settings.HasSPL, want.Settings.HasSPL);
    EXPECT_EQ(got.Settings.HasSPH, want.Settings.HasSPH);
    EXPECT_TRUE(got.Settings.HeaderVectors == want.Settings.HeaderVectors);
    EXPECT_EQ(got.Ports, want.Ports);
}

// Both scans start from the same filled-in values, so a text without a device line also compares
// what becomes of the older ones.
TGenerationSettings Earlier() {
    TGenerationSettings settings;
    settings.DeviceName = "EARLIER";
    settings.SramStart = " 0X0060";
    return settings;
}

struct TPartRow : TNamedRow {
    std::string Text;
};

class PartedScan : public TCoreParamTest<TPartRow> {};

TEST_P(PartedScan, GivesWhatOneScanGivesWhereverTheCutsFall) {
    const std::string& text = GetParam().Text;
    TResult want{Earlier(), {}};
    ScanHeaderText(text, want.Settings);
    want.Ports = PortTableText();

    const TScratchDir dir;
    const fs::path path = dir / "parts.inc";
    WriteBytes(path, text);
    // One descriptor serves all nine rounds and is never rewound here, so a parted scan must not
    // depend on the file offset that the round before it left.
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    for (std::size_t parts = 1; parts <= 9; ++parts) {
        SCOPED_TRACE(std::to_string(parts) + " parts");
        // Without this, the ports found by the reference scan or by the previous round would still
        // be in the table and could hide one that the parted scan missed.
        ClearPorts();
        TResult got{Earlier(), {}};
        ScanFileInParts(fd, text.size(), path.string(), got.Settings, parts);
        got.Ports = PortTableText();
        ExpectSame(got, want);
    }
    ::close(fd);
}

// The ports come in the order D3, B1, D5, A0, so a table joined in the wrong order shows. The last
// line has no line end, and the doubled end gives an empty line.
std::string Lines(const std::string& end) {
    return ".device ATmega8" + end + ".equ PORTD3 = 3" + end + ".equ SPL = 0x3d" + end +
           "; a comment" + end + ".equ INT0addr = 0x0001 ; External Interrupt Request 0" + end +
           ".equ SRAM_START = 0x0060" + end + ".equ PORTB1 = 1" + end + end + ".device ATmega16" +
           end + ".equ PORTD5 = 5" + end + ".equ SPH = 0x3e" + end + ".equ INT1addr = 0x0002" +
           end + ".equ INT_VECTORS_SIZE = 21" + end + ".equ SRAM_START = 0x0100" + end +
           ".equ PORTA0 = 0";
}

// All values are even except the last, which lies past the bound: a part must pass on what it
// counted even for equates that are not kept.
std::string ManyVectors() {
    std::string text;
    for (std::size_t i = 0; i < THeaderVectors::MaxEquates + 50; ++i)
        text += ".equ V" + std::to_string(i) + "_vect = " + std::to_string(2 * i + 2) + "\r\n";
    return text + ".equ ODDaddr = 5\r\n";
}

// The zero byte at offset 90 falls inside the comment of INT0addr, after "Exter", so the second
// copy of the lines must add nothing. The long lines exceed a ninth of their text, about 12,000
// bytes, so a cut can lie far from any line end.
INSTANTIATE_TEST_SUITE_P(
    Texts, PartedScan,
    ::testing::Values(TPartRow{{"LfEnds"}, Lines("\n")}, TPartRow{{"CrLfEnds"}, Lines("\r\n")},
                      TPartRow{{"CrEndsOnly"}, Lines("\r")}, TPartRow{{"LfCrEnds"}, Lines("\n\r")},
                      TPartRow{{"ZeroByteInTheMiddle"},
                               Lines("\n").substr(0, 90) + std::string(1, '\0') + Lines("\n")},
                      TPartRow{{"LongLines"},
                               ";" + std::string(70000, 'x') + "\n" + Lines("\n") + "\n;" +
                                   std::string(40000, 'y') + "\n.equ PORTC2 = 2\n"},
                      TPartRow{{"NoDeviceLine"}, ".equ PORTB0 = 0\n.equ SPL = 1\n\n\n\n"},
                      TPartRow{{"Empty"}, ""}, TPartRow{{"MoreVectorsThanKept"}, ManyVectors()}),
    TRowName{});

} // namespace
} // namespace quorvane::test
