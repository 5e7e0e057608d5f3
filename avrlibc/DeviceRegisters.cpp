#include "avrlibc/DeviceRegisters.h"

#include "avrlibc/MacroValue.h"

#include <array>

namespace quorvane {

namespace {

struct TSfrMacro {
    std::string_view Name;
    TRegisterSpace Space;
};

constexpr std::array<TSfrMacro, 5> SfrMacros = {{
    {"_SFR_IO8", TRegisterSpace::Io},
    {"_SFR_IO16", TRegisterSpace::Io},
    {"_SFR_MEM8", TRegisterSpace::Memory},
    {"_SFR_MEM16", TRegisterSpace::Memory},
    {"_SFR_MEM32", TRegisterSpace::Memory},
}};

// No alias chain of avr-libc's is longer than two; a loop of names ends here.
constexpr int AliasLimit = 16;

// The space of a body "_SFR_xxx( ... )", or nothing.
std::optional<TRegisterSpace> SpaceOfBody(const std::vector<TToken>& body) {
    if (body.size() < 4 || body[1].Text != "(" || body.back().Text != ")")
        return std::nullopt;
    for (const TSfrMacro& sfr : SfrMacros) {
        if (body[0].Text == sfr.Name)
            return sfr.Space;
    }
    return std::nullopt;
}

// The space of the register that `name` is, following names that name another.
std::optional<TRegisterSpace> SpaceOf(const TMacroTable& macros, std::string_view name) {
    for (int hop = 0; hop < AliasLimit; ++hop) {
        const TMacro* macro = macros.Find(name);
        if (macro == nullptr || macro->Parameters)
            return std::nullopt;
        if (const auto space = SpaceOfBody(macro->Body))
            return space;
        if (macro->Body.size() != 1 || macro->Body[0].Kind != TTokenKind::Identifier)
            return std::nullopt;
        name = macro->Body[0].Text;
    }
    return std::nullopt;
}

std::uint32_t SfrOffsetOf(const TMacroTable& macros) {
    const std::optional<std::int64_t> offset = MacroValue(macros, "__SFR_OFFSET");
    return offset && *offset >= 0 && *offset <= 0xFF ? static_cast<std::uint32_t>(*offset) : 0;
}

std::optional<TRegister> RegisterOf(const TMacroTable& macros, std::string_view name,
                                    std::uint32_t offset) {
    const std::optional<TRegisterSpace> space = SpaceOf(macros, name);
    if (!space)
        return std::nullopt;
    const std::optional<std::int64_t> address = MacroValue(macros, name);
    if (!address || *address < 0 || *address > 0xFFFFFF)
        return std::nullopt;
    return TRegister{std::string(name), *space, static_cast<std::uint32_t>(*address), offset};
}

} // namespace

std::optional<TRegister> FindRegister(const TMacroTable& macros, std::string_view name) {
    return RegisterOf(macros, name, SfrOffsetOf(macros));
}

std::vector<TRegister> AllRegisters(const TMacroTable& macros) {
    const std::uint32_t offset = SfrOffsetOf(macros);
    std::vector<TRegister> registers;
    for (const auto& [name, macro] : macros.All()) {
        if (auto reg = RegisterOf(macros, name, offset))
            registers.push_back(std::move(*reg));
    }
    return registers;
}

std::optional<std::uint32_t> IoAddressOf(const TRegister& reg) {
    if (reg.DataAddress < reg.SfrOffset || reg.DataAddress - reg.SfrOffset > 0x3F)
        return std::nullopt;
    return reg.DataAddress - reg.SfrOffset;
}

TStore StoreOf(const TRegister& reg) {
    return IoAddressOf(reg) ? TStore::Out : TStore::Sts;
}

std::uint32_t HeaderAddressOf(const TRegister& reg) {
    const bool io = reg.Space == TRegisterSpace::Io && reg.DataAddress >= reg.SfrOffset;
    return io ? reg.DataAddress - reg.SfrOffset : reg.DataAddress;
}

} // namespace quorvane
