// One run of an assembled frame on a simavr core. The caller gives the core's name, the flash
// bytes and the data addresses of the registers it wants to see; the run resets the core, runs
// a bounded number of cycles and returns what the frame left behind, as plain values that the
// test compares with what the frame's comments promise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::sim {

struct NamedAddress {
    std::string name;
    std::uint16_t address; // a data address: I/O registers at their I/O address + 0x20
};

struct RunReport {
    std::string state;    // running, sleeping, done (slept with I clear), crashed, ...
    std::uint32_t pc = 0; // word address of the next instruction
    std::uint16_t sp = 0;
    std::uint8_t sreg = 0;
    std::uint32_t resetTarget = 0; // the word address that the reset vector's jump reached
    std::uint32_t lowestPc = 0;    // the lowest word address run after the reset vector
    std::uint16_t ramEnd = 0;      // the core's own RAMEND
    std::uint64_t cycles = 0;
    std::uint32_t resets = 0; // the core's resets after the run began, the watchdog's among them
    std::vector<std::pair<std::string, std::uint8_t>> registers; // in the order asked
    std::vector<std::uint8_t> uartBytes; // what the UART of RunStart::uart sent
    struct Write {
        std::uint16_t address; // a data address
        std::uint8_t value;
        std::uint64_t cycle; // the core's cycle count before the storing instruction
    };
    std::vector<Write> writes;       // the stores by out and sts to the addresses traced, in order
    std::vector<std::uint64_t> hits; // the cycles at which the core reached RunStart::breakAt
};

// How the core starts: at its clock (simavr's default where 0), and after a watchdog reset, as
// the watchdog leaves a part behind it (WDRF set, and the watchdog running at its shortest
// period), where WatchdogReset.
// The UART's bytes are caught where uart names one ('0' to '3'); each store by out or sts to a
// traced address is noted, as the instruction stores it, before simavr's own handling.
struct RunStart {
    std::uint32_t frequency = 0;
    bool watchdogReset = false;
    char uart = 0;
    std::vector<std::uint16_t> traced;
    std::optional<std::uint32_t> breakAt; // a word address whose every run is noted
};

// The names of simavr's cores, as avr_make_mcu_by_name takes them.
std::vector<std::string> CoreNames();

// Runs `flash` on the core `mcu` for at least `cycles` cycles, or until the core stops.
// The stack pointer starts at 0, as on the parts whose SP is not RAMEND after reset, so that
// only the frame's own stack set-up brings it to RAMEND. Throws std::runtime_error for an
// unknown core or an image larger than its flash.
RunReport RunFrame(const std::string& mcu, const std::vector<std::uint8_t>& flash,
                   std::uint64_t cycles, const std::vector<NamedAddress>& reads,
                   const RunStart& start = {});

} // namespace quorvane::sim
