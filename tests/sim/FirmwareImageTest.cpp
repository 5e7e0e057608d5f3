// The loader that gives the simulator its flash: the GNU toolchain's ELF and its Intel HEX must
// give the same bytes for the same program, and a broken image an error naming the file, where
// simavr's own readers would load what came before the fault or crash.
#include "FirmwareImage.h"

#include "fileio/FileError.h"
#include "tests/avrlibc/Toolchain.h"
#include "tests/support/CoreFileTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One Intel HEX record, with its checksum.
std::string Record(unsigned type, unsigned address, const Bytes& data) {
    char text[16];
    unsigned sum = static_cast<unsigned>(data.size()) + (address >> 8) + (address & 0xFF) + type;
    std::snprintf(text, sizeof text, ":%02X%04X%02X", static_cast<unsigned>(data.size()), address,
                  type);
    std::string line = text;
    for (const std::uint8_t byte : data) {
        std::snprintf(text, sizeof text, "%02X", byte);
        line += text;
        sum += byte;
    }
    std::snprintf(text, sizeof text, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
    return line + text + "\r\n";
}

// The first bytes of an ELF file: its identification and its machine, no section.
std::string ElfHeader(std::uint32_t machine, char elfClass = 1) {
    std::string file = "\x7f"
                       "ELF";
    file += elfClass;
    file += '\1'; // little-endian
    file.resize(52, '\0');
    file[18] = static_cast<char>(machine & 0xFF);
    file[19] = static_cast<char>(machine >> 8);
    return file;
}

class FirmwareImageTest : public test::TCoreFileTest {};

// A reset vector, a gap and code past 64 KiB, as a large part's frame has them, and the initial
// values of .data, which follow the code in flash.
const Bytes Reset = {0x0C, 0x94, 0x34, 0x00};
const Bytes Far = {0x18, 0x95, 0xFF, 0xCF};
const Bytes Data = {0x55, 0x66};

TEST_F(FirmwareImageTest, HexAndElfOfOneProgramGiveTheSameFlash) {
    QUORVANE_NEEDS("avr-gcc");
    QUORVANE_NEEDS("avr-objcopy");
    const std::string source = Write("far.S", "\t.text\n"
                                              "\t.byte 0x0C, 0x94, 0x34, 0x00\n"
                                              "\t.org 0x10002, 0xFF\n"
                                              "\t.byte 0x18, 0x95, 0xFF, 0xCF\n"
                                              "\t.data\n"
                                              "\t.byte 0x55, 0x66\n");
    const std::string elf = (dir_ / "far.elf").string();
    const std::string hex = (dir_ / "far.hex").string();
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{test::FindOnPath("avr-gcc"), "-mmcu=atmega2560", "-nostartfiles",
                                   "-nostdlib", "-o", elf, source},
          std::vector<std::string>{test::FindOnPath("avr-objcopy"), "-O", "ihex", elf, hex}}) {
        test::TChildRun run;
        run.Args = command;
        const test::TChildResult built = test::RunChild(run);
        ASSERT_EQ(built.ExitCode, 0) << command[0] << ": " << built.Err;
    }
    // avr-objcopy reaches past 64 KiB by extended segment address records.
    EXPECT_NE(test::ReadBytes(hex).find(":02000002"), std::string::npos);

    Bytes expected(0x10008, 0xFF);
    std::copy(Reset.begin(), Reset.end(), expected.begin());
    std::copy(Far.begin(), Far.end(), expected.begin() + 0x10002);
    std::copy(Data.begin(), Data.end(), expected.begin() + 0x10006);
    EXPECT_EQ(ReadFirmwareImage(hex), expected);
    EXPECT_EQ(ReadFirmwareImage(elf), expected);

    // Cut before its section headers, the file holds no code for simavr's reader.
    const std::string cut = Write("cut.elf", test::ReadBytes(elf).substr(0, 0x1000));
    try {
        ReadFirmwareImage(cut);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot load \"" + cut + "\": the image holds no code");
    }
}

struct BadImage : test::TNamedRow {
    std::string Bytes;
    std::string Reason;
};

class BadImageTest : public test::TCoreFileTest, public ::testing::WithParamInterface<BadImage> {};

TEST_P(BadImageTest, NamesTheFileAndTheReason) {
    const std::string path = Write("frame.img", GetParam().Bytes);
    try {
        ReadFirmwareImage(path);
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot load \"" + path + "\": " + GetParam().Reason);
    }
}

std::string WrongChecksum() {
    std::string record = Record(0, 0, Reset);
    record[record.size() - 3] ^= 1;
    return record;
}

INSTANTIATE_TEST_SUITE_P(
    , BadImageTest,
    ::testing::Values(
        BadImage{{"WrongChecksum"}, WrongChecksum(), "line 1 has a wrong checksum"},
        BadImage{{"NoEndRecord"}, Record(0, 0, Reset), "no end record"},
        BadImage{{"NoHexDigit"},
                 ":0400000G0C94340000\n",
                 "line 1 holds a character that is no hex digit"},
        BadImage{{"CutShort"}, ":04000000\n", "line 1 is cut short"},
        BadImage{{"Text"}, "Main:\n", "line 1 is no Intel HEX record"},
        BadImage{{"Empty"}, Record(1, 0, {}), "the image holds no code"},
        // read_ihex_chunks would cut this line in two and drop what follows.
        BadImage{{"RecordLongerThanSimavrReads"},
                 Record(0, 0, Bytes(57, 0x00)) + Record(1, 0, {}),
                 "line 1 holds 57 bytes, more than simavr reads in one record (56)"},
        BadImage{{"RecordAfterBadOne"},
                 Record(0, 0, Reset) + WrongChecksum() + Record(1, 0, {}),
                 "line 2 has a wrong checksum"},
        BadImage{
            {"ElfOfAnotherMachine"}, ElfHeader(62), "an ELF file for another machine than the AVR"},
        BadImage{{"ElfOf64Bits"}, ElfHeader(83, 2), "not a 32-bit little-endian ELF file"},
        BadImage{{"ElfWithoutSections"}, ElfHeader(83), "the image holds no code"},
        BadImage{{"NeitherHexNorElf"},
                 "\x7f"
                 "ELX",
                 "neither Intel HEX nor ELF"}),
    test::TRowName());

TEST_F(FirmwareImageTest, AMissingFileIsNamedWithTheSystemsReason) {
    const std::string path = (dir_ / "missing.hex").string();
    EXPECT_THROW(
        {
            try {
                ReadFirmwareImage(path);
            } catch (const FileError& error) {
                EXPECT_EQ(std::string(error.what()),
                          "Cannot open \"" + path + "\": No such file or directory");
                throw;
            }
        },
        FileError);
}

} // namespace
} // namespace quorvane::sim
