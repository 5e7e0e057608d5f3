// The loader that gives the simulator its flash: avra's Intel HEX and the GNU toolchain's ELF
// must give the same bytes for the same program, and a broken image an error naming the file.
#include "FirmwareImage.h"

#include "fileio/FileError.h"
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

void Put(std::string& file, std::size_t at, std::uint32_t value, std::size_t size) {
    if (file.size() < at + size) {
        file.resize(at + size, '\0');
    }
    for (std::size_t i = 0; i < size; ++i) {
        file[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

struct Segment {
    std::uint32_t address;
    Bytes bytes;
};

// An ELF32 file for `machine` with one loadable segment for each of `segments`.
std::string Elf(const std::vector<Segment>& segments, std::uint32_t machine = 83) {
    constexpr std::size_t Header = 52, Entry = 32;
    std::string file = "\x7f"
                       "ELF";
    Put(file, 4, 1, 1); // 32 bits
    Put(file, 5, 1, 1); // little-endian
    Put(file, 6, 1, 1);
    Put(file, 16, 2, 2); // an executable
    Put(file, 18, machine, 2);
    Put(file, 28, Header, 4);
    Put(file, 40, Header, 2);
    Put(file, 42, Entry, 2);
    Put(file, 44, static_cast<std::uint32_t>(segments.size()), 2);
    std::size_t data = Header + Entry * segments.size();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::size_t at = Header + Entry * i;
        const auto size = static_cast<std::uint32_t>(segments[i].bytes.size());
        Put(file, at, 1, 4); // PT_LOAD
        Put(file, at + 4, static_cast<std::uint32_t>(data), 4);
        Put(file, at + 8, segments[i].address, 4);
        Put(file, at + 12, segments[i].address, 4);
        Put(file, at + 16, size, 4);
        Put(file, at + 20, size, 4);
        file.resize(data);
        file.append(segments[i].bytes.begin(), segments[i].bytes.end());
        data += size;
    }
    return file;
}

class FirmwareImageTest : public test::TCoreFileTest {};

// A reset vector, a gap and code past 64 KiB, as a large part's frame has them.
const Bytes Reset = {0x0C, 0x94, 0x34, 0x00};
const Bytes Far = {0x18, 0x95, 0xFF, 0xCF};

TEST_F(FirmwareImageTest, HexAndElfOfOneProgramGiveTheSameFlash) {
    const std::string hex = Record(2, 0, {0x00, 0x00}) + Record(0, 0, Reset) +
                            Record(2, 0, {0x10, 0x00}) + Record(0, 0x0002, Far) + Record(1, 0, {});
    // The data segment's initial values (at 0x800100) are no flash.
    const std::string elf = Elf({{0, Reset}, {0x10002, Far}, {0x800100, {0x55}}});

    Bytes expected(0x10006, 0xFF);
    std::copy(Reset.begin(), Reset.end(), expected.begin());
    std::copy(Far.begin(), Far.end(), expected.begin() + 0x10002);
    EXPECT_EQ(ReadFirmwareImage(Write("frame.hex", hex)), expected);
    EXPECT_EQ(ReadFirmwareImage(Write("frame.elf", elf)), expected);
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
    Images, BadImageTest,
    ::testing::Values(BadImage{{"WrongChecksum"}, WrongChecksum(), "line 1 has a wrong checksum"},
                      BadImage{{"NoEndRecord"}, Record(0, 0, Reset), "no end record"},
                      BadImage{{"NoHexDigit"},
                               ":0400000G0C94340000\n",
                               "line 1 holds a character that is no hex digit"},
                      BadImage{{"CutShort"}, ":04000000\n", "line 1 is cut short"},
                      BadImage{{"Text"}, "Main:\n", "line 1 is no Intel HEX record"},
                      BadImage{{"Empty"}, Record(1, 0, {}), "the image holds no code"},
                      BadImage{{"ElfOfAnotherMachine"},
                               Elf({{0, Reset}}, 62),
                               "an ELF file for another machine than the AVR"},
                      BadImage{{"ElfSegmentPastTheEnd"},
                               Elf({{0, Reset}}).substr(0, 86),
                               "a segment reaches past the end of the file"}),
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
