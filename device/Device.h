// The device: every fact of one AVR that the frame, its notes, a project's Makefile and the
// window need, decided once by the source that describes it (an assembler header read by the
// scanner, or avr-libc read through avr-gcc's preprocessor). Whatever the source, the frame is
// planned from this value and the settings alone.
#pragma once

#include "device/DeviceTypes.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The processor core: the classic one, the reduced one of the ATtiny4 to 40 and 102/104 (16
// registers, its own lds and sts), AVR8X (tinyAVR 0/1/2, megaAVR 0, AVR Dx/Ex: CPU_SPL,
// VPORTx_DIR, SLPCTRL) and XMEGA (PORTx_DIR by sts, SLEEP_CTRL, PMIC).
enum class TCore { Classic, Reduced, Avr8x, Xmega };

// Whether the core keeps the classic I/O map: DDRx, SPL/SPH, the sleep bit SE.
constexpr bool HasClassicIo(TCore core) {
    return core == TCore::Classic || core == TCore::Reduced;
}

// How a register is written: by "out" in the I/O space, or by "sts" in the data space past it.
enum class TStore { Out, Sts };

struct TRegisterWrite {
    TStore Store = TStore::Out;
    std::string Register; // as the source names it: "DDRB", "VPORTA_DIR", "SLPCTRL_CTRLA"

    bool operator==(const TRegisterWrite&) const = default;
};

// One named interrupt vector.
struct TVectorName {
    std::string Name;          // "INT0addr", "INT0_vect"
    std::uint32_t Address = 0; // in program words
    std::string Caption;       // what the source says of it; may be empty

    bool operator==(const TVectorName&) const = default;
};

struct TDeviceVectors {
    std::uint32_t Width = 1; // program words a slot: 2 where every slot holds a jmp
    std::uint32_t Count = 0; // the interrupt vectors after the reset vector
    // The named vectors in the source's order; none where the source names no vectors, and then
    // the frame's vector table comes from the type table.
    std::vector<TVectorName> Names;
    std::uint32_t LargestAddress = 0; // of every named vector, those not kept in Names too
    // The word address where the source says the table ends, with the name of what says so
    // ("INT_VECTORS_SIZE"); a vector named at or past it has no slot.
    std::optional<std::uint32_t> End;

    bool operator==(const TDeviceVectors&) const = default;
};

struct TDeviceSram {
    std::optional<std::uint32_t> Start; // its first data address, where the source gives it
    std::optional<std::uint32_t> End;   // RAMEND, where the source gives it
    // How an assembler header writes the start's value ("0x0060"), which the frame's ".ORG"
    // repeats; none where the frame names the symbol SRAM_START.
    std::optional<std::string> StartText;

    bool operator==(const TDeviceSram&) const = default;
};

// The stack pointer's registers: "SPL" and "SPH", "CPU_SPL" and "CPU_SPH", or the 8-bit "SP"
// alone (AT90S4433, ATtiny26); High is empty where there is no high byte.
struct TStackPointer {
    std::string Low;
    std::string High;

    bool operator==(const TStackPointer&) const = default;
};

// The register that enables the sleep instruction, and the value that sets its enable bit
// ("1<<SE", "SLPCTRL_SEN_bm").
struct TSleepControl {
    TRegisterWrite Register;
    std::string EnableValue;

    bool operator==(const TSleepControl&) const = default;
};

// A port, with the pins the device has.
struct TDevicePort {
    char Letter = 'A';
    std::bitset<8> Pins;
    // The direction register, as the frame writes it; none for a port without one, whose pins
    // are then fixed (InputOnly says which way).
    std::optional<TRegisterWrite> Direction;
    std::optional<std::uint32_t> DirectionAddress; // where the source gives it as a number
    bool InputOnly = false; // without a direction register: only PINx, else only PORTx
    // The names of the direction bits ("DDB0", "DDRB0"), empty where the frame writes the bit's
    // number.
    std::array<std::string, 8> DirectionBits;

    bool operator==(const TDevicePort&) const = default;
};

// A name that the init routines write (device/InitNames.h), as the source defines it: a register
// with its address as an assembler header gives it (an I/O address below 0x40, which "in" and
// "out" reach, else a data address), or a bit with its number (or a mask or group value). A
// register is kept only with its address; a bit's value may be an expression that only the
// assembler computes ("(0xD8<<0)"), and then it is none.
enum class TSymbolKind { Register, Bit };

struct TDeviceSymbol {
    TSymbolKind Kind = TSymbolKind::Register;
    std::optional<std::uint32_t> Value;

    bool operator==(const TDeviceSymbol&) const = default;
};

using TDeviceSymbols = std::map<std::string, TDeviceSymbol, std::less<>>;

enum class TFactSource { HeaderFile, AvrLibc };

struct TDevice {
    // The device as an assembler header's ".DEVICE" line names it, in upper case ("ATMEGA8").
    std::string Name;
    // The device as its maker spells it ("ATmega32U4"), where the source gives it; else Name.
    std::string DisplayName;
    // The row of the type table that names the device, whose vector count a frame may take.
    std::optional<TTypeRow> Type;
    std::string Mmcu;          // avr-gcc's -mmcu name; empty where avr-gcc does not know it
    std::string AvrdudePart;   // avrdude's part id; empty where avrdude has none
    bool AvrLibcKnows = false; // <avr/io.h> has the device
    // The direction bit names that the source has and avr-libc lacks: a GNU frame writes their
    // numbers.
    std::vector<std::string> BitsWithoutAvrLibcName;

    TCore Core = TCore::Classic;
    TDeviceVectors Vectors;
    std::optional<TDeviceSram> Sram;
    std::optional<TStackPointer> Stack;
    std::optional<TSleepControl> Sleep;
    std::vector<TDevicePort> Ports; // in letter order, each letter once
    // The program byte address where the code starts, where it is not 0 (the ATA5782's 0x8000).
    std::uint32_t TextStart = 0;
    // The names of the init routines that the source defines, by their exact spelling.
    TDeviceSymbols Symbols;

    TFactSource Source = TFactSource::HeaderFile;
    // The file name of the header that the frame includes ("m8def.inc"); for avr-libc's devices
    // the header that the tool writes from avr-libc's facts.
    std::string HeaderFileName;

    bool operator==(const TDevice&) const = default;
};

// The device's port `letter`, or nothing.
const TDevicePort* FindPort(const TDevice& device, char letter);

// Whether the frame can set the port's direction, and the pin's.
bool HasSettablePort(const TDevice& device, char letter);
bool HasSettablePin(const TDevice& device, char letter, std::uint8_t pin);

// The register `name`, or the bit, where the source defines it as one; else nothing. A bit of
// the same name as a register (avra's "UDR0 = 0", the bit 0 of UDR) is no register.
const TDeviceSymbol* FindRegister(const TDevice& device, std::string_view name);
const TDeviceSymbol* FindBit(const TDevice& device, std::string_view name);

// "out" for a register in the I/O space, "sts" past it.
TStore StoreOf(const TDeviceSymbol& reg);

// The device as notes name it: its name, or "the device of FILE" where the source names none.
std::string DeviceCalled(const TDevice& device);

} // namespace quorvane
