#include "avrlibc/AvrasmHeader.h"

#include "avrlibc/AvrLibcDevice.h"
#include "avrlibc/AvrasmSymbols.h"
#include "avrlibc/DeviceRegisters.h"
#include "avrlibc/MacroValue.h"
#include "device/Text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

namespace quorvane {

namespace {

// The pointer registers' byte names, as every Atmel header defines them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> PointerBytes = {{
    {"XL", "r26"},
    {"XH", "r27"},
    {"YL", "r28"},
    {"YH", "r29"},
    {"ZL", "r30"},
    {"ZH", "r31"},
}};

// The suffixes of XMEGA's bit masks, bit positions and group values ("SLEEP_SEN_bm"), which
// the frame's sleep set-up names.
constexpr std::array<std::string_view, 5> FieldSuffixes = {"_bm", "_bp", "_gm", "_gp", "_gc"};

std::string Hex(std::uint64_t value, int digits) {
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "0x%0*llx", digits,
                  static_cast<unsigned long long>(value));
    return text.data();
}

bool IsField(std::string_view name) {
    return std::any_of(FieldSuffixes.begin(), FieldSuffixes.end(),
                       [name](std::string_view suffix) { return name.ends_with(suffix); });
}

// What the compiler defines of itself ("__AVR_ARCH__", "AVR") and the vector numbers are no
// device bits.
bool MayBeBitName(std::string_view name) {
    return !name.starts_with("_") && name != "AVR" && !name.ends_with("_vect_num");
}

class THeaderWriter {
public:
    THeaderWriter() {
        for (const auto& [name, reg] : PointerBytes)
            used_.insert(std::string(name)); // their ".def" lines come first
    }

    void Line(std::string_view line) {
        text_ += line;
        text_ += '\n';
    }

    // ".equ NAME = VALUE", where the name may be defined and is not yet.
    void Equ(std::string_view name, const std::string& value, std::string_view comment = {}) {
        if (!IsAssemblerSymbol(name) || IsReservedByAvra(name) ||
            !used_.insert(UpperAscii(name)).second)
            return;
        text_ += ".equ ";
        text_ += name;
        text_ += " = ";
        text_ += value;
        if (!comment.empty()) {
            text_ += " ; ";
            text_ += comment;
        }
        text_ += '\n';
    }

    std::string Take() { return std::move(text_); }

private:
    std::string text_;
    std::set<std::string> used_; // upper case: avra compares names without letter case
};

void WriteHead(THeaderWriter& out, const TAvrLibcDeviceName& device) {
    out.Line(";***** " + device.Maker + " definitions for avra, written from avr-libc *****");
    out.Line("; Written by Quorvane from avr-libc's <avr/io.h> for the " + device.Maker +
             " (avr-gcc -mmcu=" + device.Mmcu + "),");
    out.Line(
        "; as avr-gcc's preprocessor leaves it. I/O registers stand at their I/O address, for");
    out.Line(
        "; in, out, sbi and cbi; memory-mapped registers at their data address, for lds and sts.");
    out.Line("");
    if (AvraKnowsDevice(device.Maker)) {
        out.Line(".device " + device.Maker);
    } else {
        out.Line("; avra knows no " + device.Maker +
                 ": it skips this block, which names the device");
        out.Line("; for the readers of this file.");
        out.Line(".if 0");
        out.Line(".device " + device.Maker);
        out.Line(".endif");
    }
    out.Line("");
    for (const auto& [name, reg] : PointerBytes)
        out.Line(".def " + std::string(name) + " = " + std::string(reg));
}

void WriteRegisters(THeaderWriter& out, const TMacroTable& macros) {
    std::vector<TRegister> registers = AllRegisters(macros);
    std::stable_sort(
        registers.begin(), registers.end(),
        [](const TRegister& a, const TRegister& b) { return a.DataAddress < b.DataAddress; });
    out.Line("");
    out.Line("; ***** I/O registers (I/O address) and memory-mapped registers (data address)");
    for (const TRegister& reg : registers) {
        const bool io = reg.Space == TRegisterSpace::Io;
        out.Equ(reg.Name, Hex(HeaderAddressOf(reg), io ? 2 : 4));
    }
}

void WriteMemory(THeaderWriter& out, const TDevice& device, const TMacroTable& macros) {
    out.Line("");
    out.Line("; ***** memory");
    if (const auto flashEnd = MacroValue(macros, "FLASHEND"); flashEnd && *flashEnd > 0)
        out.Equ("FLASHEND", Hex(static_cast<std::uint64_t>(*flashEnd) / 2, 4), "word address");
    if (const auto e2End = MacroValue(macros, "E2END"); e2End && *e2End >= 0)
        out.Equ("E2END", Hex(static_cast<std::uint64_t>(*e2End), 4));
    if (device.Sram) {
        out.Equ("SRAM_START", Hex(*device.Sram->Start, 4));
        out.Equ("SRAM_SIZE", std::to_string(*device.Sram->End - *device.Sram->Start + 1));
        out.Equ("RAMEND", Hex(*device.Sram->End, 4));
    } else {
        out.Equ("SRAM_SIZE", "0", "no SRAM");
    }
}

void WriteVectors(THeaderWriter& out, const TDeviceVectors& vectors) {
    out.Line("");
    out.Line("; ***** interrupt vectors (word addresses)");
    if (vectors.End)
        out.Equ("INT_VECTORS_SIZE", std::to_string(*vectors.End), "size in words");
    for (const TVectorName& vector : vectors.Names) {
        const bool pastEnd = vectors.End && vector.Address >= *vectors.End;
        out.Equ(VectorEquateName(vector.Name), Hex(vector.Address, 4),
                pastEnd ? "past the end of the table" : "");
    }
}

void WriteBits(THeaderWriter& out, const TMacroTable& macros, const TDevice& device) {
    out.Line("");
    out.Line("; ***** bit numbers, and XMEGA's bit masks and group values");
    for (const auto& [name, macro] : macros.All()) {
        if (macro.Parameters || !MayBeBitName(name))
            continue;
        // The register of the sleep-enable bit, as Atmel's headers name a register before its
        // bits ("; SMCR - Sleep Mode Control Register"), which avr-libc says in avr/sleep.h.
        if (name == "SE" && device.Sleep)
            out.Line("; " + device.Sleep->Register.Register + " - the register that holds SE");
        const std::optional<std::int64_t> value = MacroValue(macros, name);
        if (!value || *value < 0)
            continue;
        if (IsField(name) && *value <= 0xFF)
            out.Equ(name, Hex(static_cast<std::uint64_t>(*value), 2));
        else if (*value <= 7)
            out.Equ(name, std::to_string(*value));
    }
}

} // namespace

std::string VectorEquateName(std::string_view vector) {
    constexpr std::string_view suffix = "_vect";
    if (vector.ends_with(suffix))
        vector.remove_suffix(suffix.size());
    return std::string(vector) + "addr";
}

std::string AvrasmHeaderTextOf(const TAvrLibcRead& read) {
    const TDevice device = AvrLibcDeviceOf(read);
    THeaderWriter out;
    WriteHead(out, read.Device);
    // Registers first: where a bit or a memory name repeats a register's, the register keeps it.
    WriteRegisters(out, read.Macros);
    WriteMemory(out, device, read.Macros);
    WriteVectors(out, device.Vectors);
    WriteBits(out, read.Macros, device);
    return out.Take();
}

std::string AvrasmHeaderText(std::string_view name, const TAvrGcc& gcc) {
    return AvrasmHeaderTextOf(ReadAvrLibcMacros(name, gcc));
}

} // namespace quorvane
