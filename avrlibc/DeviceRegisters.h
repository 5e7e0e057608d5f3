// The device's registers as avr-libc's io header defines them: a name whose macro is
// "_SFR_IO8(0x05)" or "_SFR_IO16(...)" is an I/O register, one of "_SFR_MEM8(0x101)" (and 16 or
// 32 bits) a memory-mapped one; a name that only names another register ("#define
// AVR_STATUS_REG SREG") is that register under a name of its own. In assembler mode
// <avr/sfr_defs.h> makes each of them a plain data address, the I/O ones by adding
// __SFR_OFFSET (0x20 on the classic core, 0 on the reduced one and on XMEGA).
#pragma once

#include "avrlibc/MacroTable.h"
#include "device/Device.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

enum class TRegisterSpace { Io, Memory };

struct TRegister {
    std::string Name;
    TRegisterSpace Space = TRegisterSpace::Io;
    std::uint32_t DataAddress = 0;
    std::uint32_t SfrOffset = 0; // the device's __SFR_OFFSET

    bool operator==(const TRegister&) const = default;
};

// The register `name`, or nothing where the macro is not one, or its address no number.
std::optional<TRegister> FindRegister(const TMacroTable& macros, std::string_view name);

// Every register of the table, in name order.
std::vector<TRegister> AllRegisters(const TMacroTable& macros);

// The I/O address, data address less __SFR_OFFSET, where it lies in the I/O space that "in" and
// "out" reach (0 to 0x3F); nothing for a register past it.
std::optional<std::uint32_t> IoAddressOf(const TRegister& reg);

// "out" for a register in the I/O space, "sts" past it.
TStore StoreOf(const TRegister& reg);

// The address as an assembler header gives it: an I/O register by its I/O address, a
// memory-mapped one by its data address. The header scanner takes a value past 0x3F as one
// that needs "sts".
std::uint32_t HeaderAddressOf(const TRegister& reg);

} // namespace quorvane
