// The facts of one header file, as one read returns them: what the frame and the window need to
// know of the device, and nothing of any other file. The scanner fills a record and hands it
// out; the window keeps the last read's record until the next read, and the command-line tool
// the record of its last header; the frame is written from it.
#pragma once

#include "device/Device.h"
#include "device/PortTable.h"
#include "header/HeaderVectors.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

namespace quorvane {

// What a header defines of one port letter, beyond the port table.
struct TPortEquates {
    std::bitset<8> DdNames;                  // DD<x><n>, as in "DDB0"
    std::bitset<8> DdrNames;                 // DDR<x><n>, as in "DDRB0" (newer pack headers)
    bool HasDdrRegister = false;             // DDR<x>
    std::optional<std::uint32_t> DdrAddress; // its value, where it is a plain number
    bool HasDirRegister = false;             // PORT<x>_DIR (AVR8X and XMEGA)
    // P<x>CR, the port control register that holds the direction bits where a port has no
    // DDR<x> (the ATtiny28's PACR), with its value where it is a plain number.
    bool HasControlRegister = false;
    std::optional<std::uint32_t> ControlAddress;
    bool HasPinRegister = false; // PIN<x>, which an input-only port has alone
    // EVSYS_..._PORT<x>_PIN<n>_gc: the pins that the event system can take events from. An AVR
    // Dx header lists the device's own pins there (PF0, PF1 and PF6 on the AVR32DA28, for all
    // eight PORTF_PIN<n>CTRL).
    std::bitset<8> EventPins;

    bool operator==(const TPortEquates&) const = default;
};

// Registers whose presence decides the frame's sleep, stack and SRAM lines.
struct TRegisterNames {
    bool SMCR = false;
    bool MCUCR = false;
    bool MCUCS = false;
    bool MCUR = false; // the AT94K's
    bool CPU_SPL = false;
    bool CPU_SPH = false;
    bool SLPCTRL_CTRLA = false;
    bool SLEEP_CTRL = false;
    bool SRAM_START = false; // in any spacing, which SramStart's rule does not take

    bool operator==(const TRegisterNames&) const = default;
};

struct THeader {
    std::string FileName;                 // the file name part of the path read
    std::string DeviceName;               // from the ".DEVICE" line, upper case
    std::optional<std::string> SramStart; // after the "=" of the last "SRAM_START" line
    // The value of the last "#define INTERNAL_SRAM_START VALUE" line, which the pack headers'
    // SRAM_START names; none where that line's VALUE is no number.
    std::optional<std::uint32_t> InternalSramStart;
    // Whether the last SRAM_START line in any spacing equates INTERNAL_SRAM_START, as the pack
    // headers' ".equ    SRAM_START    = INTERNAL_SRAM_START" does.
    bool SramStartNamesInternal = false;
    bool HasSPL = false;
    bool HasSPH = false;
    bool HasSP = false; // the 8-bit stack pointer of the AT90S4433 and the ATtiny26
    TPortTable Ports;   // from the "PORTxn" symbols
    THeaderVectors Vectors;
    TRegisterNames Registers;
    std::array<TPortEquates, 26> PortNames{}; // by letter, 'A' to 'Z'
    // The names of the init routines (device/InitNames.h) that the header defines: a register
    // with its value, a bit with its value where it is a number.
    TDeviceSymbols InitSymbols;

    bool operator==(const THeader&) const = default;
};

// The processor core, by what the header defines: the stack registers of AVR8X and XMEGA are
// CPU_SPL/CPU_SPH, and XMEGA's sleep register is SLEEP_CTRL. A header does not tell the reduced
// core from the classic one; the device's name does (header/HeaderDevice.h).
TCore CoreOf(const THeader& header);

// The names of port `letter` (A to Z); nothing for any other byte.
const TPortEquates* PortEquatesOf(const THeader& header, char letter);

// Whether the device has the port, and the pin. On a classic core ports A and B go by the port
// table; a port past B needs its DDR<x> (a register such as PORTCR names port C in the table)
// and a pin named in the table or by its direction bit. On AVR8X and XMEGA a port goes by its
// direction register, with the pins that the event system names for it, or all eight where it
// names none; XMEGA's port R has pins 0 and 1 on every device.
bool HasPort(const THeader& header, char letter);
bool HasPin(const THeader& header, char letter, std::uint8_t pin);

// Where the device's SRAM starts in its data space: SRAM_START's value where it is a number, or
// INTERNAL_SRAM_START's where SRAM_START equates it; nothing for a device without SRAM, or a
// value that is neither.
std::optional<std::uint32_t> SramStartAddress(const THeader& header);

} // namespace quorvane
