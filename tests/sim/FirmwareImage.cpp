// The image is loaded by libsimavr's own readers: read_ihex_chunks (sim_hex.h) for Intel HEX,
// elf_read_firmware (sim_elf.h) for ELF. What stays here is what they lack, each for its reason:
// - An Intel HEX file is checked record by record first. read_ihex_chunks stops at the first
//   bad record (a wrong checksum, a line that is no record, one longer than its line buffer)
//   and returns the records before it as a whole image, takes a file without an end record,
//   and says why only on standard error: a broken image would run as a shorter program.
// - An ELF file must be a 32-bit little-endian one for the AVR: elf_read_firmware reads any
//   ELF file and crashes on one of another machine.
// - A file that cannot be opened or read fails with the system's reason; both readers only
//   print it.
#include "FirmwareImage.h"

#include "SimavrLog.h"
#include "fileio/FileError.h"

#include <simavr/sim_elf.h>
#include <simavr/sim_hex.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace quorvane::sim {
namespace {

// read_ihex_chunks reads a line into a buffer of 127 characters: a record of 57 data bytes or
// more, with its line end, is cut in two, and its reader then drops the rest of the file.
constexpr std::uint32_t MostRecordBytes = 56;

struct Reader {
    const std::string& path;

    [[noreturn]] void Fail(const std::string& reason) const {
        throw FileError("Cannot load", path, reason);
    }
    [[noreturn]] void FailAt(std::size_t line, const std::string& reason) const {
        std::string text = "line ";
        text += std::to_string(line);
        text += ' ';
        text += reason;
        Fail(text);
    }
};

void Place(std::vector<std::uint8_t>& flash, std::uint32_t address, const std::uint8_t* bytes,
           std::size_t count) {
    if (flash.size() < address + count) {
        flash.resize(address + count, 0xFF);
    }
    std::memcpy(flash.data() + address, bytes, count);
}

std::uint32_t HexValue(const Reader& reader, const std::string& line, std::size_t at,
                       std::size_t digits, std::size_t number) {
    if (line.size() < at + digits) {
        reader.FailAt(number, "is cut short");
    }
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        const char c = line[i];
        const char* digit = std::strchr("0123456789ABCDEF", c >= 'a' ? c - 'a' + 'A' : c);
        if (c == '\0' || digit == nullptr) {
            reader.FailAt(number, "holds a character that is no hex digit");
        }
        value = value * 16 + static_cast<std::uint32_t>(digit - "0123456789ABCDEF");
    }
    return value;
}

// Every line a whole record that read_ihex_chunks reads as written, up to the end record:
// data, the end record and both kinds of extended address.
void CheckHexRecords(const Reader& reader, std::istream& in) {
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (line[0] != ':') {
            reader.FailAt(number, "is no Intel HEX record");
        }
        const std::uint32_t count = HexValue(reader, line, 1, 2, number);
        const std::uint32_t offset = HexValue(reader, line, 3, 4, number);
        const std::uint32_t type = HexValue(reader, line, 7, 2, number);
        std::uint32_t sum = count + (offset >> 8) + (offset & 0xFF) + type;
        for (std::uint32_t i = 0; i <= count; ++i) {
            sum += HexValue(reader, line, 9 + 2 * i, 2, number);
        }
        if ((sum & 0xFF) != 0) {
            reader.FailAt(number, "has a wrong checksum");
        }
        if (count > MostRecordBytes) {
            std::string reason = "holds ";
            reason += std::to_string(count);
            reason += " bytes, more than simavr reads in one record (";
            reason += std::to_string(MostRecordBytes);
            reason += ')';
            reader.FailAt(number, reason);
        }
        if (type == 1) {
            return;
        }
        if (type > 5 || ((type == 2 || type == 4) && count != 2)) {
            reader.FailAt(number, "is a record of unknown type " + std::to_string(type));
        }
    }
    if (in.bad()) {
        throw FileError("Cannot read", reader.path, errno);
    }
    reader.Fail("no end record");
}

std::vector<std::uint8_t> LoadHex(const Reader& reader) {
    ihex_chunk_p chunks = nullptr;
    const int count = read_ihex_chunks(reader.path.c_str(), &chunks);
    if (count < 0) {
        reader.Fail("simavr cannot read it");
    }
    std::vector<std::uint8_t> flash;
    for (int i = 0; i < count; ++i) {
        Place(flash, chunks[i].baseaddr, chunks[i].data, chunks[i].size);
    }
    // free_ihex_chunks gives back each chunk's data, not the array that holds them.
    free_ihex_chunks(chunks);
    std::free(chunks);
    return flash;
}

std::uint32_t Little(const char* bytes, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
    }
    return value;
}

void CheckElfHeader(const Reader& reader, std::istream& in) {
    constexpr std::uint32_t MachineAvr = 83;
    char header[20] = {};
    in.read(header, sizeof header);
    if (in.bad()) {
        throw FileError("Cannot read", reader.path, errno);
    }
    if (std::memcmp(header,
                    "\x7f"
                    "ELF",
                    4) != 0) {
        reader.Fail("neither Intel HEX nor ELF");
    }
    if (in.gcount() < static_cast<std::streamsize>(sizeof header) || header[4] != 1 ||
        header[5] != 1) {
        reader.Fail("not a 32-bit little-endian ELF file");
    }
    if (Little(header + 18, 2) != MachineAvr) {
        reader.Fail("an ELF file for another machine than the AVR");
    }
}

// What elf_read_firmware allocated for the image, given back.
struct FirmwareDeleter {
    void operator()(elf_firmware_t* firmware) const {
        std::free(firmware->flash);
        std::free(firmware->eeprom);
        std::free(firmware->fuse);
        std::free(firmware->lockbits);
        for (std::uint32_t i = 0; i < firmware->symbolcount; ++i) {
            std::free(firmware->symbol[i]);
        }
        std::free(firmware->symbol);
        delete firmware;
    }
};

// Its flash: .text and, after it, the initial values of .data, from .text's address.
std::vector<std::uint8_t> LoadElf(const Reader& reader) {
    const std::unique_ptr<elf_firmware_t, FirmwareDeleter> firmware(new elf_firmware_t{});
    if (elf_read_firmware(reader.path.c_str(), firmware.get()) != 0) {
        reader.Fail("simavr cannot read it as ELF");
    }
    std::vector<std::uint8_t> flash;
    if (firmware->flashsize != 0) {
        Place(flash, firmware->flashbase, firmware->flash, firmware->flashsize);
    }
    return flash;
}

} // namespace

std::vector<std::uint8_t> ReadFirmwareImage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FileError("Cannot open", path, errno);
    }
    const Reader reader{path};
    QuietSimavrLog();
    std::vector<std::uint8_t> flash;
    if (in.peek() == 0x7F) {
        CheckElfHeader(reader, in);
        flash = LoadElf(reader);
    } else {
        CheckHexRecords(reader, in);
        flash = LoadHex(reader);
    }
    if (flash.empty()) {
        reader.Fail("the image holds no code");
    }
    return flash;
}

} // namespace quorvane::sim
