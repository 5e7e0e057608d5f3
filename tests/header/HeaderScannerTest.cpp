// Reading header files: what one file gives, what persists from the file before, what a failed
// read leaves, and files far larger than anything the scanner holds at once.
#include "header/HeaderScanner.h"

#include "device/IntU.h"
#include "fileio/FileError.h"
#include "header/LineScanner.h"
#include "tests/support/CoreFileTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

std::string DataFile(const std::string& name) {
    return std::string(QUORVANE_TEST_DATA) + "/" + name;
}

struct TFileResult {
    std::string HeaderFileName;
    std::string DeviceName;
    std::string SramStart;
    bool HasSPL;
    bool HasSPH;
    bool TypeKnown;
    std::vector<std::string> Ports;
    std::string CurrentAvrName;

    bool operator==(const TFileResult&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TFileResult& r) {
    out << "{HeaderFileName \"" << r.HeaderFileName << "\", DeviceName \"" << r.DeviceName
        << "\", SramStart \"" << r.SramStart << "\", SPL " << r.HasSPL << ", SPH " << r.HasSPH
        << ", TypeKnown " << r.TypeKnown << ", ports";
    for (const std::string& port : r.Ports)
        out << ' ' << port;
    return out << ", CurrentAvr \"" << r.CurrentAvrName << "\"}";
}

TFileResult ResultOf(const TGenerationSettings& s) {
    return {s.HeaderFileName, s.DeviceName, s.SramStart,     s.HasSPL,
            s.HasSPH,         s.TypeKnown,  PortTableText(), CurrentAvr.Name};
}

// CurrentAvr must hold the whole row of its name, never a part of one.
void ExpectCurrentAvrIsWholeRow() {
    if (CurrentAvr.Name.empty()) {
        EXPECT_EQ(CurrentAvr.HeaderStem, "");
        EXPECT_EQ(CurrentAvr.IntVectors, 0);
        EXPECT_FALSE(CurrentAvr.LongJumps);
        return;
    }
    const TAvr saved = CurrentAvr;
    ASSERT_TRUE(FindAvrType(saved.Name));
    EXPECT_EQ(saved.HeaderStem, CurrentAvr.HeaderStem);
    EXPECT_EQ(saved.IntVectors, CurrentAvr.IntVectors);
    EXPECT_EQ(saved.LongJumps, CurrentAvr.LongJumps);
}

const std::vector<std::string> Atmega8Ports = {"B01", "D7"};

struct TOneFileRow : TNamedRow {
    std::string File;
    TFileResult Expected;
};

class ReadHeaderFileTest : public TCoreParamTest<TOneFileRow> {};

TEST_P(ReadHeaderFileTest, GivesTheFilesResults) {
    TGenerationSettings settings;
    ReadHeaderFile(DataFile(GetParam().File), settings);
    EXPECT_EQ(ResultOf(settings), GetParam().Expected);
    ExpectCurrentAvrIsWholeRow();
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReadHeaderFileTest,
    ::testing::Values(
        TOneFileRow{
            "UnixLineEnds",
            "full-lf.inc",
            {"full-lf.inc", "ATMEGA8", " 0X0060", true, true, true, Atmega8Ports, "ATMEGA8"}},
        TOneFileRow{
            "WindowsLineEnds",
            "full-crlf.inc",
            {"full-crlf.inc", "ATMEGA8", " 0X0060", true, true, true, Atmega8Ports, "ATMEGA8"}},
        TOneFileRow{
            "OldMacintoshLineEnds",
            "full-cr.inc",
            {"full-cr.inc", "ATMEGA8", " 0X0060", true, true, true, Atmega8Ports, "ATMEGA8"}},
        TOneFileRow{"OnlyPortPins",
                    "ports-only.inc",
                    {"ports-only.inc", "", "", false, false, false, {"A0", "B3"}, ""}},
        TOneFileRow{
            "TinyWithoutSph",
            "tiny10.inc",
            {"tiny10.inc", "ATTINY10", " 0X0040", true, false, true, {"B0123"}, "ATTINY10"}},
        TOneFileRow{"DeviceNotInTable",
                    "unknown-device.inc",
                    {"unknown-device.inc", "ATMEGA9999", " 0X0100", true, true, false, {}, ""}},
        TOneFileRow{"EmptyFile", "empty.inc", {"empty.inc", "", "", false, false, false, {}, ""}},
        TOneFileRow{"ZeroByteBeforeDeviceLine",
                    "zero-before-device.inc",
                    {"zero-before-device.inc", "", "", true, false, false, {}, ""}}),
    TRowName{});

struct TTwoFilesRow : TNamedRow {
    std::string First;
    std::string Second;
    TFileResult Expected; // after the second file
};

class ReadTwoHeaderFiles : public TCoreParamTest<TTwoFilesRow> {};

// Between the two reads a pick in the type list makes ATMEGA640 the current type; the second
// scan's lookup decides whether it stays.
TEST_P(ReadTwoHeaderFiles, KeepsWhatTheSecondFileDoesNotReplace) {
    TGenerationSettings settings;
    ReadHeaderFile(DataFile(GetParam().First), settings);
    ASSERT_TRUE(FindAvrType("ATMEGA640"));
    ReadHeaderFile(DataFile(GetParam().Second), settings);
    EXPECT_EQ(ResultOf(settings), GetParam().Expected);
    ExpectCurrentAvrIsWholeRow();
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ReadTwoHeaderFiles,
    ::testing::Values(
        TTwoFilesRow{
            "SecondWithoutDeviceAndSram",
            "full-lf.inc",
            "ports-only.inc",
            {"ports-only.inc", "ATMEGA8", " 0X0060", false, false, true, {"A0", "B3"}, "ATMEGA8"}},
        TTwoFilesRow{
            "SecondNamesAnotherType",
            "full-lf.inc",
            "tiny10.inc",
            {"tiny10.inc", "ATTINY10", " 0X0040", true, false, true, {"B0123"}, "ATTINY10"}},
        TTwoFilesRow{"SecondEmpty",
                     "full-crlf.inc",
                     "empty.inc",
                     {"empty.inc", "ATMEGA8", " 0X0060", false, false, true, {}, "ATMEGA8"}},
        TTwoFilesRow{"UnknownThenWithoutDevice",
                     "unknown-device.inc",
                     "ports-only.inc",
                     {"ports-only.inc",
                      "ATMEGA9999",
                      " 0X0100",
                      false,
                      false,
                      false,
                      {"A0", "B3"},
                      "ATMEGA640"}},
        TTwoFilesRow{
            "KnownThenUnknown",
            "full-lf.inc",
            "unknown-device.inc",
            {"unknown-device.inc", "ATMEGA9999", " 0X0100", true, true, false, {}, "ATMEGA640"}},
        TTwoFilesRow{"SamePortFewerPins",
                     "tiny10.inc",
                     "ports-only.inc",
                     {"ports-only.inc",
                      "ATTINY10",
                      " 0X0040",
                      false,
                      false,
                      true,
                      {"A0", "B3"},
                      "ATTINY10"}},
        TTwoFilesRow{
            "ZeroHidesTheNewDevice",
            "tiny10.inc",
            "zero-before-device.inc",
            {"zero-before-device.inc", "ATTINY10", " 0X0040", true, false, true, {}, "ATTINY10"}}),
    TRowName{});

using TTempDirTest = TCoreFileTest;

enum class TFailure { MissingFile, MissingFolder, EmptyPath, Folder };

struct TFailRow : TNamedRow {
    TFailure Failure;
    std::string EarlierFile; // read successfully first
    std::string Action;      // the message is Action "path": Reason
    std::string Reason;
    std::string HeaderFileName;
    TFileResult Kept; // DeviceName, SramStart, TypeKnown and CurrentAvr from before
};

class ReadHeaderFileFailure : public TTempDirTest,
                              public ::testing::WithParamInterface<TFailRow> {};

TEST_P(ReadHeaderFileFailure, RaisesAndLeavesWhatTheScanHadStored) {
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
    }
    TGenerationSettings settings;
    ReadHeaderFile(DataFile(row.EarlierFile), settings);
    ASSERT_TRUE(FindAvrType("ATMEGA640")); // a pick after the read
    settings.DirMaskA = "(1<<DDA1)";
    settings.DirMaskB = "0";

    try {
        ReadHeaderFile(path, settings);
        FAIL() << "no error for " << path;
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), row.Action + " \"" + path + "\": " + row.Reason);
    }
    TFileResult expected = row.Kept;
    expected.HeaderFileName = row.HeaderFileName;
    EXPECT_EQ(ResultOf(settings), expected);
    EXPECT_EQ(settings.DirMaskA, "(1<<DDA1)");
    EXPECT_EQ(settings.DirMaskB, "0");
    ExpectCurrentAvrIsWholeRow();
}

const TFileResult KeptAtmega8{"", "ATMEGA8", " 0X0060", false, false, true, {}, "ATMEGA640"};
const TFileResult KeptUnknown{"", "ATMEGA9999", " 0X0100", false, false, false, {}, "ATMEGA640"};

INSTANTIATE_TEST_SUITE_P(
    Failures, ReadHeaderFileFailure,
    ::testing::Values(
        TFailRow{"MissingFileAfterKnownType", TFailure::MissingFile, "full-lf.inc", "Cannot open",
                 "No such file or directory", "m8def.inc", KeptAtmega8},
        TFailRow{"MissingFileAfterUnknownType", TFailure::MissingFile, "unknown-device.inc",
                 "Cannot open", "No such file or directory", "m8def.inc", KeptUnknown},
        TFailRow{"MissingFolder", TFailure::MissingFolder, "full-lf.inc", "Cannot open",
                 "No such file or directory", "m8def.inc", KeptAtmega8},
        TFailRow{"EmptyPath", TFailure::EmptyPath, "full-lf.inc", "Cannot open",
                 "No such file or directory", "", KeptAtmega8},
        TFailRow{"FolderAfterKnownType", TFailure::Folder, "full-lf.inc", "Cannot read",
                 "Is a directory", "folder.inc", KeptAtmega8},
        TFailRow{"FolderAfterUnknownType", TFailure::Folder, "unknown-device.inc", "Cannot read",
                 "Is a directory", "folder.inc", KeptUnknown}),
    TRowName{});

// Each large file is read both ways: in one pass, as the window reads, and in parts at once, as
// the command-line tool reads a file of this size.
class ReadLargeHeaderFile : public TTempDirTest, public ::testing::WithParamInterface<TScanMode> {};

// Megabyte lines, a "SRAM_START" value whose "=" lies megabytes into its line, and a last line
// without a line end: the file gives what the same text gives when held whole.
TEST_P(ReadLargeHeaderFile, MegabyteLinesGiveTheSameResultsAsTheWholeText) {
    std::string text = ";" + std::string(3 << 20, 'c') + "\r\n";
    text += ".equ SRAM_START" + std::string(2 << 20, ' ') + "= 0x" + std::string(400, '7') + "\n";
    text += ".equ PORTB5 = 5 ;" + std::string(1 << 20, '-') + "\r";
    text += ".device ATmega8" + std::string(1 << 20, ' ') + "\n";
    text += ".device ATmega8\n";
    text += std::string(1 << 20, '\n');
    text += ".equ SPH = 0x3e\r\n.equ SPL" + std::string(1 << 20, '\t');
    const std::string path = Write("big.inc", text);

    TGenerationSettings settings;
    ReadHeaderFile(path, settings, GetParam());
    const TFileResult expected{
        "big.inc", "ATMEGA8", " 0X" + std::string(252, '7'), true, true, true, {"B5"}, "ATMEGA8"};
    EXPECT_EQ(ResultOf(settings), expected);

    ClearPorts();
    TGenerationSettings whole;
    whole.HeaderFileName = "big.inc";
    ScanHeaderText(text, whole);
    whole.TypeKnown = FindAvrType(whole.DeviceName);
    EXPECT_EQ(ResultOf(whole), expected);
}

// One line of 64 MiB with the "SRAM_START" value at its end, and a zero byte after it.
TEST_P(ReadLargeHeaderFile, ValueAtTheEndOfAVeryLongLine) {
    std::string text = ".equ sram_start" + std::string(64 << 20, ' ') + "=0x0100 ; end";
    text += std::string(1, '\0') + "\n.device ATmega8\n";
    const std::string path = Write("long.inc", text);
    TGenerationSettings settings;
    ReadHeaderFile(path, settings, GetParam());
    EXPECT_EQ(settings.SramStart, "0X0100 ; END");
    EXPECT_EQ(settings.DeviceName, "");
    EXPECT_FALSE(settings.TypeKnown);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReadLargeHeaderFile,
                         ::testing::Values(TScanMode::OnePass, TScanMode::PartsAtOnce),
                         [](const ::testing::TestParamInfo<TScanMode>& info) {
                             return info.param == TScanMode::OnePass ? "OnePass" : "PartsAtOnce";
                         });

} // namespace
} // namespace quorvane::test
