#include "avrlibc/AvrLibcDevice.h"

#include "avrlibc/AvrLibcPorts.h"
#include "avrlibc/AvrLibcVectors.h"
#include "avrlibc/DeviceRegisters.h"
#include "avrlibc/HeaderFileName.h"
#include "avrlibc/MacroValue.h"
#include "device/AvrdudePart.h"
#include "device/InitNames.h"
#include "device/Text.h"

#include <array>
#include <optional>

namespace quorvane {

namespace {

// AVR8X devices keep XMEGA's macro but have virtual ports at the start of the I/O space.
TCore CoreOf(const TMacroTable& macros) {
    if (macros.Defines("VPORTA_DIR"))
        return TCore::Avr8x;
    if (macros.Defines("__AVR_XMEGA__"))
        return TCore::Xmega;
    if (macros.Defines("__AVR_TINY__"))
        return TCore::Reduced;
    return TCore::Classic;
}

// RAMSTART to RAMEND; a RAMEND below RAMSTART is avr-libc's way of saying that there is no
// SRAM (the AT90S1200, the ATtiny11, 12, 15 and 28).
std::optional<TDeviceSram> SramOf(const TMacroTable& macros) {
    const std::optional<std::int64_t> start = MacroValue(macros, "RAMSTART");
    const std::optional<std::int64_t> end = MacroValue(macros, "RAMEND");
    if (!start || !end || *end < *start || *start < 0 || *end > 0xFFFFFF)
        return std::nullopt;
    TDeviceSram sram;
    sram.Start = static_cast<std::uint32_t>(*start);
    sram.End = static_cast<std::uint32_t>(*end);
    return sram;
}

// The stack pointer's registers; the avr1 parts (AT90S1200, ATtiny11, 12, 15, 28) have a
// hardware stack and none. SPH is there where <avr/common.h> decides that the device's RAM
// needs it, already decided in the preprocessor's output.
std::optional<TStackPointer> StackOf(const TMacroTable& macros, TCore core) {
    if (!HasClassicIo(core) && macros.Defines("CPU_SPL"))
        return TStackPointer{"CPU_SPL", macros.Defines("CPU_SPH") ? "CPU_SPH" : ""};
    if (macros.Defines("SPL"))
        return TStackPointer{"SPL", macros.Defines("SPH") ? "SPH" : ""};
    if (macros.Defines("SP"))
        return TStackPointer{"SP", ""};
    return std::nullopt;
}

std::optional<TSleepControl> SleepControlOf(const TMacroTable& macros, std::string_view name,
                                            std::string_view enable) {
    const std::optional<TRegister> reg = FindRegister(macros, name);
    if (!reg)
        return std::nullopt;
    return TSleepControl{{StoreOf(*reg), reg->Name}, std::string(enable)};
}

// The register that holds the sleep enable bit, as <avr/sleep.h> picks it: SMCR, else MCUCR;
// the AT94K's is MCUR and the ATtiny28's MCUCS. The AT86RF401 and the M3000 have no SE.
std::optional<TSleepControl> SleepOf(const TMacroTable& macros, TCore core) {
    switch (core) {
    case TCore::Xmega:
        return SleepControlOf(macros, "SLEEP_CTRL", "SLEEP_SEN_bm");
    case TCore::Avr8x:
        return SleepControlOf(macros, "SLPCTRL_CTRLA", "SLPCTRL_SEN_bm");
    case TCore::Classic:
    case TCore::Reduced:
        break;
    }
    if (!macros.Defines("SE"))
        return std::nullopt;
    for (const std::string_view name : {"SMCR", "MCUCR", "MCUR", "MCUCS"}) {
        if (auto sleep = SleepControlOf(macros, name, "1<<SE"))
            return sleep;
    }
    return std::nullopt;
}

// The names of the init routines that avr-libc defines for the device: a register by its address
// as an assembler header gives it, a bit by its value.
TDeviceSymbols InitSymbolsOf(const TMacroTable& macros) {
    TDeviceSymbols symbols;
    for (const std::string_view name : InitNames()) {
        if (const std::optional<TRegister> reg = FindRegister(macros, name)) {
            symbols.emplace(name, TDeviceSymbol{TSymbolKind::Register, HeaderAddressOf(*reg)});
        } else if (const std::optional<std::int64_t> value = MacroValue(macros, name);
                   value && *value >= 0 && *value <= 0xFFFF) {
            symbols.emplace(name,
                            TDeviceSymbol{TSymbolKind::Bit, static_cast<std::uint32_t>(*value)});
        }
    }
    return symbols;
}

} // namespace

TDevice AvrLibcDeviceOf(const TAvrLibcRead& read) {
    const TMacroTable& macros = read.Macros;
    TDevice device;
    device.Name = UpperAscii(read.Device.Maker);
    device.DisplayName = read.Device.Maker;
    device.Type = FindAvrType(device.Name);
    device.Mmcu = read.Device.Mmcu;
    device.AvrdudePart = AvrdudePartOf(device.Name).value_or("");
    device.AvrLibcKnows = true;
    device.Core = CoreOf(macros);
    device.Vectors = VectorsOf(macros);
    device.Sram = SramOf(macros);
    device.Stack = StackOf(macros, device.Core);
    device.Sleep = SleepOf(macros, device.Core);
    device.Ports = PortsOf(macros, device.Core);
    device.TextStart = read.TextStart;
    device.Symbols = InitSymbolsOf(macros);
    device.Source = TFactSource::AvrLibc;
    device.HeaderFileName = AvrLibcHeaderFileName(read.Device.Maker);
    return device;
}

TDevice ReadAvrLibcDevice(std::string_view name, const TAvrGcc& gcc) {
    return AvrLibcDeviceOf(ReadAvrLibcMacros(name, gcc));
}

} // namespace quorvane
