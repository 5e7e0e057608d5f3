// Reading header files: what one file gives, that a read gives the facts of that file alone
// whatever was read before, what a failed read raises, files of other kinds, and files far
// larger than anything the scanner holds at once.
#include "header/HeaderScanner.h"

#include "device/DeviceTypes.h"
#include "fileio/FileError.h"
#include "header/LineScanner.h"
#include "tests/support/CoreFileTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

std::string DataFile(const std::string& name) {
    return std::string(QUORVANE_TEST_DATA) + "/" + name;
}

// The facts that the frame's plain lines take, with the type the device name finds.
struct TFileResult {
    std::string FileName;
    std::string DeviceName;
    std::string SramStart; // "(none)" without a "SRAM_START" line
    bool HasSPL;
    bool HasSPH;
    std::vector<std::string> Ports;
    std::string TypeName; // of the row that the device name finds, or ""

    bool operator==(const TFileResult&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TFileResult& r) {
    out << "{FileName \"" << r.FileName << "\", DeviceName \"" << r.DeviceName << "\", SramStart \""
        << r.SramStart << "\", SPL " << r.HasSPL << ", SPH " << r.HasSPH << ", ports";
    for (const std::string& port : r.Ports)
        out << ' ' << port;
    return out << ", type \"" << r.TypeName << "\"}";
}

TFileResult ResultOf(const THeader& h) {
    const std::optional<TTypeRow> type = FindAvrType(h.DeviceName);
    return {h.FileName, h.DeviceName,           h.SramStart.value_or("(none)"), h.HasSPL,
            h.HasSPH,   PortTableText(h.Ports), type ? type->Name : ""};
}

const std::vector<std::string> Atmega8Ports = {"B01", "D7"};

struct TOneFileRow : TNamedRow {
    std::string File;
    TFileResult Expected;
};

class ReadHeaderFileTest : public ::testing::TestWithParam<TOneFileRow> {};

TEST_P(ReadHeaderFileTest, GivesTheFilesFacts) {
    EXPECT_EQ(ResultOf(ReadHeaderFile(DataFile(GetParam().File))), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    , ReadHeaderFileTest,
    ::testing::Values(
        TOneFileRow{"UnixLineEnds",
                    "full-lf.inc",
                    {"full-lf.inc", "ATMEGA8", " 0X0060", true, true, Atmega8Ports, "ATMEGA8"}},
        TOneFileRow{"WindowsLineEnds",
                    "full-crlf.inc",
                    {"full-crlf.inc", "ATMEGA8", " 0X0060", true, true, Atmega8Ports, "ATMEGA8"}},
        TOneFileRow{"OldMacintoshLineEnds",
                    "full-cr.inc",
                    {"full-cr.inc", "ATMEGA8", " 0X0060", true, true, Atmega8Ports, "ATMEGA8"}},
        TOneFileRow{"TinyWithoutSph",
                    "tiny10.inc",
                    {"tiny10.inc", "ATTINY10", " 0X0040", true, false, {"B0123"}, "ATTINY10"}},
        TOneFileRow{"DeviceNotInTable",
                    "unknown-device.inc",
                    {"unknown-device.inc", "ATMEGA9999", " 0X0100", true, true, {}, ""}},
        TOneFileRow{"NoSram",
                    "no-sram.inc",
                    {"no-sram.inc", "ATTINY12", "(none)", false, false, {"B0"}, "ATTINY12"}}),
    TRowName{});

struct TTwoFilesRow : TNamedRow {
    std::string First;
    std::string Second;
};

class ReadTwoHeaderFiles : public ::testing::TestWithParam<TTwoFilesRow> {};

// A second read gives exactly what that file gives alone: nothing of the first file's device,
// SRAM, stack, ports, vectors or registers comes along.
TEST_P(ReadTwoHeaderFiles, SecondInheritsNothing) {
    const THeader alone = ReadHeaderFile(DataFile(GetParam().Second));
    const THeader first = ReadHeaderFile(DataFile(GetParam().First));
    ASSERT_NE(first, alone);
    EXPECT_EQ(ReadHeaderFile(DataFile(GetParam().Second)), alone);
}

INSTANTIATE_TEST_SUITE_P(
    , ReadTwoHeaderFiles,
    ::testing::Values(TTwoFilesRow{"SecondNamesAnotherType", "full-lf.inc", "tiny10.inc"},
                      TTwoFilesRow{"ModernThenClassic", "avr8x-tn816.inc", "full-lf.inc"},
                      TTwoFilesRow{"ClassicThenNoSram", "full-lf.inc", "no-sram.inc"},
                      TTwoFilesRow{"UnknownThenKnown", "unknown-device.inc", "tiny10.inc"}),
    TRowName{});

// Reading the same header twice, one read after a read of the other, gives the same frame facts
// as the first time: in particular a file without SRAM has none.
TEST(ReadHeaderFileFacts, AfterAnotherReadAFileStillHasNoSram) {
    ReadHeaderFile(DataFile("full-lf.inc"));
    const THeader header = ReadHeaderFile(DataFile("no-sram.inc"));
    EXPECT_FALSE(header.SramStart);
    EXPECT_FALSE(header.HasSPL);
}

// A failed read's record holds the file name alone.
TEST(ReadHeaderFileFacts, AFailedReadKeepsTheFileNameAlone) {
    THeader expected;
    expected.FileName = "m8def.inc";
    EXPECT_EQ(FailedReadOf("/no/such/folder/m8def.inc"), expected);
}

using TTempDirTest = TCoreFileTest;

enum class TFailure { MissingFile, MissingFolder, EmptyPath, Folder, Fifo, Socket };

struct TFailRow : TNamedRow {
    TFailure Failure;
    std::string Action; // the message is Action "path": Reason
    std::string Reason;
};

class ReadHeaderFileFailure : public TTempDirTest, public ::testing::WithParamInterface<TFailRow> {
protected:
    void TearDown() override {
        if (socket_ >= 0)
            ::close(socket_);
    }
    int socket_ = -1;
};

TEST_P(ReadHeaderFileFailure, NamesTheFileAndTheReason) {
    const TFailRow& row = GetParam();
    std::string path;
    switch (row.Failure) {
    case TFailure::MissingFile:
        path = (dir_ / "m8def.inc").string();
        break;
    case TFailure::MissingFolder:
        path = (dir_ / "no-such-folder" / "m8def.inc").string();
        break;
    case TFailure::EmptyPath:
        path = "";
        break;
    case TFailure::Folder:
        path = (dir_ / "folder.inc").string();
        ASSERT_TRUE(fs::create_directory(path));
        break;
    case TFailure::Fifo:
        // Without a writer, an open that waits would never return.
        path = (dir_ / "pdef.inc").string();
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case TFailure::Socket: {
        // A socket cannot even be opened; its kind is the reason all the same.
        path = (dir_ / "sdef.inc").string();
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(socket_, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof address.sun_path);
        path.copy(address.sun_path, path.size());
        ASSERT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        break;
    }
    }
    try {
        ReadHeaderFile(path);
        FAIL() << "no error for " << path;
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), row.Action + " \"" + path + "\": " + row.Reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , ReadHeaderFileFailure,
    ::testing::Values(
        TFailRow{"MissingFile", TFailure::MissingFile, "Cannot open", "No such file or directory"},
        TFailRow{"MissingFolder", TFailure::MissingFolder, "Cannot open",
                 "No such file or directory"},
        TFailRow{"EmptyPath", TFailure::EmptyPath, "Cannot open", "No such file or directory"},
        TFailRow{"Folder", TFailure::Folder, "Cannot read", "Is a directory"},
        TFailRow{"FifoWithoutWriter", TFailure::Fifo, "Cannot read", "not a regular file"},
        TFailRow{"Socket", TFailure::Socket, "Cannot read", "not a regular file"}),
    TRowName{});

// Files that read but are no device header: a zero byte, which no text holds and which would
// hide the rest of the file, on the line that the message names, counted across blocks and
// whatever the line ends; no ".DEVICE" line; a ".DEVICE" line without a name. The message is
// "PATH: not a device header (REASON)", from a file and from a stream alike.
struct TRefusedRow : TNamedRow {
    std::string Text;
    std::string Reason;
};

class ReadNonHeader : public TTempDirTest, public ::testing::WithParamInterface<TRefusedRow> {};

TEST_P(ReadNonHeader, NamesFileAndReason) {
    const TRefusedRow& row = GetParam();
    const std::string path = Write("xdef.inc", row.Text);
    const std::string expected = path + ": not a device header (" + row.Reason + ")";
    try {
        ReadHeaderFile(path);
        ADD_FAILURE() << "no error for the file";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), expected);
    }
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    try {
        ReadHeaderStream(stream, "standard input", "");
        ADD_FAILURE() << "no error for the stream";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "standard input: not a device header (" + row.Reason + ")");
    }
    std::fclose(stream);
}

const std::string Zero(1, '\0');
const std::string M8 = ".device ATmega8\n";

// 4000 lines of 9 bytes and a CR LF: the first block of a read ends between a CR and its LF.
std::string CrLfAcrossTheFirstBlock() {
    std::string text = M8;
    while (text.size() + 11 <= ReadBlockSize)
        text += ".equ A=1\r\n";
    text += std::string(ReadBlockSize - 1 - text.size(), ';') + "\r\n";
    return text;
}

// Every line of that text ends with LF: the zero byte's line is one past their count.
TRefusedRow ZeroAfterACrLfAcrossBlocks() {
    const std::string text = CrLfAcrossTheFirstBlock() + ".equ B=1\n";
    const auto lines = std::count(text.begin(), text.end(), '\n');
    return {{"ZeroAfterACrLfAcrossBlocks"},
            text + Zero,
            "a NUL byte on line " + std::to_string(lines + 1)};
}

INSTANTIATE_TEST_SUITE_P(
    , ReadNonHeader,
    ::testing::Values(
        TRefusedRow{{"Empty"}, "", "no .DEVICE line"},
        TRefusedRow{{"OnlyPortPins"}, ".equ PORTA0 = 0\n.equ PORTB3 = 3\n", "no .DEVICE line"},
        TRefusedRow{{"DevicesRunOn"}, ".devicefoo bar\n.devices ATmega8\n", "no .DEVICE line"},
        TRefusedRow{{"TwoDeviceLines"},
                    ".device ATmega8\n.equ SPL = 0x3d\n .device ATtiny13\n",
                    "two .DEVICE lines"},
        TRefusedRow{
            {"DeviceLineAlone"}, ".device\n.equ SPL = 0x3d\n", "its .DEVICE line names no device"},
        TRefusedRow{{"DeviceLineOfBlanksAndAComment"},
                    ".device  \t; none\n",
                    "its .DEVICE line names no device"},
        TRefusedRow{{"ZeroFirst"}, Zero + M8, "a NUL byte on line 1"},
        TRefusedRow{
            {"ZeroInsideTheDeviceLine"}, ".dev" + Zero + "ice ATmega8\n", "a NUL byte on line 1"},
        TRefusedRow{{"ZeroAfterLf"}, M8 + Zero, "a NUL byte on line 2"},
        TRefusedRow{{"ZeroAfterCrLf"}, ".device ATmega8\r\n\r\n" + Zero, "a NUL byte on line 3"},
        TRefusedRow{{"ZeroAfterCr"}, ".device ATmega8\r" + Zero, "a NUL byte on line 2"},
        TRefusedRow{{"ZeroAfterLfCr"}, ".device ATmega8\n\r" + Zero, "a NUL byte on line 3"},
        // As in avra's m8def.inc with a zero byte after line 100: the device line counts for
        // nothing then.
        TRefusedRow{{"ZeroAfterLine100"},
                    [] {
                        std::string text = M8;
                        for (int line = 2; line <= 100; ++line)
                            text += ".equ X = 1\n";
                        return text + "; " + Zero + ".equ SPL = 0x3d\n";
                    }(),
                    "a NUL byte on line 101"},
        ZeroAfterACrLfAcrossBlocks(),
        TRefusedRow{{"ExecutableBytes"},
                    "\x7f"
                    "ELF\x02\x01\x01" +
                        Zero + "\n",
                    "a NUL byte on line 1"}),
    TRowName{});

// The command-line tool reads a pipe, as shell tools do: it waits for the writer's data.
TEST_F(TTempDirTest, AnyReadableKindReadsAFifoOnceItsWriterComes) {
    const std::string path = (dir_ / "pdef.inc").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::thread writer([&] {
        const int fd = ::open(path.c_str(), O_WRONLY);
        const std::string text = ".device ATmega8\n.equ SPL = 0x3d\n";
        if (fd >= 0) {
            [[maybe_unused]] const auto written = ::write(fd, text.data(), text.size());
            ::close(fd);
        }
    });
    const THeader header = ReadHeaderFile(path, TFileKinds::AnyReadable);
    writer.join();
    EXPECT_EQ(header.DeviceName, "ATMEGA8");
    EXPECT_TRUE(header.HasSPL);
}

// Megabyte lines, a "SRAM_START" value whose "=" lies megabytes into its line, and a last line
// without a line end: the file gives what the same text gives when held whole.
TEST_F(TTempDirTest, MegabyteLinesGiveTheSameResultsAsTheWholeText) {
    std::string text = ";" + std::string(3 << 20, 'c') + "\r\n";
    text += ".equ SRAM_START" + std::string(2 << 20, ' ') + "= 0x" + std::string(400, '7') + "\n";
    text += ".equ PORTB5 = 5 ;" + std::string(1 << 20, '-') + "\r";
    text += ".device ATmega8" + std::string(1 << 20, ' ') + "\n";
    text += std::string(1 << 20, '\n');
    text += ".equ SPH = 0x3e\r\n.equ SPL" + std::string(1 << 20, '\t');
    const std::string path = Write("big.inc", text);

    const TFileResult expected{"big.inc", "ATMEGA8", " 0X" + std::string(252, '7'), true, true,
                               {"B5"},    "ATMEGA8"};
    EXPECT_EQ(ResultOf(ReadHeaderFile(path)), expected);

    THeader whole = ScanHeaderText(text);
    whole.FileName = "big.inc";
    EXPECT_EQ(ResultOf(whole), expected);
}

// One line of 64 MiB with the "SRAM_START" value at its end.
TEST_F(TTempDirTest, ValueAtTheEndOfAVeryLongLine) {
    const std::string text =
        ".device ATmega8\n.equ sram_start" + std::string(64 << 20, ' ') + "=0x0100 ; end";
    const THeader header = ReadHeaderFile(Write("long.inc", text));
    EXPECT_EQ(header.SramStart, "0X0100 ; END");
    EXPECT_EQ(header.DeviceName, "ATMEGA8");
}

} // namespace
} // namespace quorvane::test
