#include "FirmwareImage.h"

#include "fileio/FileError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace quorvane::sim {
namespace {

// Above this, an AVR ELF file's addresses are data (0x800000) or EEPROM, not flash.
constexpr std::uint32_t FlashLimit = 0x800000;

struct Reader {
    const std::string& path;

    [[noreturn]] void Fail(const std::string& reason) const {
        throw FileError("Cannot load", path, reason);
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
        reader.Fail("line " + std::to_string(number) + " is cut short");
    }
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        const char c = line[i];
        const char* digit = std::strchr("0123456789ABCDEF", c >= 'a' ? c - 'a' + 'A' : c);
        if (c == '\0' || digit == nullptr) {
            reader.Fail("line " + std::to_string(number) +
                        " holds a character that is no hex digit");
        }
        value = value * 16 + static_cast<std::uint32_t>(digit - "0123456789ABCDEF");
    }
    return value;
}

// Intel HEX: data records, the end record and both kinds of extended address.
std::vector<std::uint8_t> ReadHex(const Reader& reader, std::istream& in) {
    std::vector<std::uint8_t> flash;
    std::uint32_t base = 0;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (line[0] != ':') {
            reader.Fail("line " + std::to_string(number) + " is no Intel HEX record");
        }
        const std::uint32_t count = HexValue(reader, line, 1, 2, number);
        const std::uint32_t offset = HexValue(reader, line, 3, 4, number);
        const std::uint32_t type = HexValue(reader, line, 7, 2, number);
        std::vector<std::uint8_t> bytes;
        std::uint32_t sum = count + (offset >> 8) + (offset & 0xFF) + type;
        for (std::uint32_t i = 0; i <= count; ++i) {
            const std::uint32_t byte = HexValue(reader, line, 9 + 2 * i, 2, number);
            sum += byte;
            if (i < count) {
                bytes.push_back(static_cast<std::uint8_t>(byte));
            }
        }
        if ((sum & 0xFF) != 0) {
            reader.Fail("line " + std::to_string(number) + " has a wrong checksum");
        }
        if (type == 0) {
            Place(flash, base + offset, bytes.data(), bytes.size());
        } else if (type == 1) {
            return flash;
        } else if (type == 2 && count == 2) {
            base = ((static_cast<std::uint32_t>(bytes[0]) << 8) | bytes[1]) << 4;
        } else if (type == 4 && count == 2) {
            base = ((static_cast<std::uint32_t>(bytes[0]) << 8) | bytes[1]) << 16;
        } else if (type != 3 && type != 5) {
            reader.Fail("line " + std::to_string(number) + " is a record of unknown type " +
                        std::to_string(type));
        }
    }
    reader.Fail("no end record");
}

std::uint32_t Little(const std::string& bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// ELF32 for AVR: every loadable segment whose physical address lies in flash.
std::vector<std::uint8_t> ReadElf(const Reader& reader, const std::string& file) {
    constexpr std::size_t HeaderSize = 52;
    constexpr std::uint32_t MachineAvr = 83;
    constexpr std::uint32_t Loadable = 1;
    if (file.size() < HeaderSize || file[4] != 1 || file[5] != 1) {
        reader.Fail("not a 32-bit little-endian ELF file");
    }
    if (Little(file, 18, 2) != MachineAvr) {
        reader.Fail("an ELF file for another machine than the AVR");
    }
    const std::uint32_t table = Little(file, 28, 4);
    const std::uint32_t entrySize = Little(file, 42, 2);
    const std::uint32_t entries = Little(file, 44, 2);
    std::vector<std::uint8_t> flash;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t at = table + std::size_t{i} * entrySize;
        if (entrySize < 32 || file.size() < at + 32) {
            reader.Fail("its program header table is cut short");
        }
        const std::uint32_t offset = Little(file, at + 4, 4);
        const std::uint32_t address = Little(file, at + 12, 4);
        const std::uint32_t size = Little(file, at + 16, 4);
        if (Little(file, at, 4) != Loadable || size == 0 || address >= FlashLimit) {
            continue;
        }
        if (file.size() < std::size_t{offset} + size) {
            reader.Fail("a segment reaches past the end of the file");
        }
        Place(flash, address, reinterpret_cast<const std::uint8_t*>(file.data() + offset), size);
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
    std::vector<std::uint8_t> flash;
    if (in.peek() == 0x7F) {
        const std::string file{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        if (file.compare(0, 4,
                         "\x7f"
                         "ELF") != 0) {
            reader.Fail("neither Intel HEX nor ELF");
        }
        flash = ReadElf(reader, file);
    } else {
        flash = ReadHex(reader, in);
    }
    if (in.bad()) {
        throw FileError("Cannot read", path, errno);
    }
    if (flash.empty()) {
        reader.Fail("the image holds no code");
    }
    return flash;
}

} // namespace quorvane::sim
