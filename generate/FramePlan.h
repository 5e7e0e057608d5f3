// The plan of a frame: every decision that the frame makes about the device and the settings,
// as one value, with the notes that the user should read beside it. It is made from a device's
// facts (device/Device.h) and the settings alone; the printers (generate/FramePrinter.h) turn it
// into lines in either assembler's syntax and decide nothing about the device themselves.
#pragma once

#include "device/Device.h"
#include "generate/DirectionMask.h"
#include "generate/InitPlan.h"
#include "generate/Settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// Where the data segment starts: at the header's SRAM_START text (a classic header's value, as
// the scanner read it), at the symbol SRAM_START, or nowhere, for a device without SRAM.
enum class TSramStart { HeaderValue, Symbol, None };

struct TVectorSlot {
    std::uint32_t Number = 0;
    std::string Naming; // after "Int vector n": ": INT0addr, External Interrupt Request 0"

    bool operator==(const TVectorSlot&) const = default;
};

struct TPortPlan {
    char Letter = 'A';
    std::vector<TDirectionTerm> Terms; // of the output pins; none gives the value 0
    TRegisterWrite Direction;

    bool operator==(const TPortPlan&) const = default;
};

struct TFramePlan {
    TCore Core = TCore::Classic;
    std::string HeaderFileName;
    std::string DeviceName;
    std::string RegisterName;
    std::string Register;
    bool UsesInterrupts = true;

    // The toolchain's names of the device, for the GNU frame's build command.
    std::string Mmcu;
    bool AvrLibcKnows = false;
    std::vector<std::string> BitsWithoutAvrLibcName;

    TSramStart Sram = TSramStart::None;
    std::string SramStart; // the header's value text, for TSramStart::HeaderValue
    // Where SRAM starts in the data space, where the source gives it as a number: the linker
    // needs it for a part that it knows by its architecture alone.
    std::optional<std::uint32_t> SramAddress;

    // Where the code starts in program words: the reset vector's address.
    std::uint32_t CodeStart = 0;
    // The reset vector: "jmp" where the slots are two words, else "rjmp".
    bool LongJumps = false;
    // The interrupt vectors after the reset vector, each slot with a "nop" where TwoWordSlots.
    std::vector<TVectorSlot> Vectors;
    bool TwoWordSlots = false;
    // Without a known type the services banner opens with a second ";".
    bool TypeKnown = false;

    // The stack pointer: no set-up without its low register, the high byte only with both.
    std::optional<std::string> StackLow;  // "SPL", "CPU_SPL", "SP"
    std::optional<std::string> StackHigh; // "SPH", "CPU_SPH"

    std::vector<TPortPlan> Ports;

    // Sleep: the value loaded ("1<<SE", "SLPCTRL_SEN_bm") and the register it goes to, for a
    // device that has one; on XMEGA all interrupt levels are enabled in PMIC_CTRL too.
    std::optional<TSleepControl> Sleep;
    bool EnablesInterruptLevels = false;

    // The init routines and the constants they compute from.
    TInitPlan Init;

    bool operator==(const TFramePlan&) const = default;
};

TFramePlan PlanFrame(const TDevice& device, const TFrameOptions& options);

} // namespace quorvane
