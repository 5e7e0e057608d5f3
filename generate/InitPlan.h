// The init routines of a frame, as steps that either assembler's printer writes in its own
// syntax: each routine is decided here from the device's facts (its register and bit names as
// its source spells them, "out" or "sts" by their addresses) and the settings. A setting that
// the device cannot carry out is refused, with what the device lacks.
#pragma once

#include "device/Device.h"
#include "generate/Settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// One line of a routine. The operand of a Load is an expression in both assemblers' syntax.
struct TInitStep {
    enum class TOp {
        Comment, // a comment line of its own
        Load,    // ldi REGISTER,OPERAND
        LoadLow, // ldi REGISTER, the low byte of OPERAND
        LoadHigh,
        Store, // out or sts OPERAND,REGISTER, by Store
        Fetch, // in or lds REGISTER,OPERAND, by Store
        And,   // andi REGISTER,OPERAND
        Plain, // the instruction OPERAND as it stands ("wdr")
        // A comment that shows the store to OPERAND from a register REG: COMMENT, then
        // "out OPERAND,REG" in the syntax's own form.
        StoreExample,
    } Op = TOp::Comment;
    std::string Operand;
    TStore Store = TStore::Out;
    std::string Comment; // after the instruction; for a Comment the line's text

    bool operator==(const TInitStep&) const = default;
};

// A constant under "constants to change", in the syntax's own ".equ".
struct TInitConstant {
    std::string Name;
    std::string Value;
    std::string Comment;

    bool operator==(const TInitConstant&) const = default;
};

// A line of the derived constants, which the assembler computes from the constants to change:
// an equate, or an assemble-time test that stops the assembly with an error.
struct TInitDirective {
    enum class TKind { Equ, If, Else, EndIf, Error } Kind = TKind::Equ;
    std::string Name; // of an equate
    std::string Text; // its value, the condition, or the error's message
    std::string Comment;

    bool operator==(const TInitDirective&) const = default;
};

struct TInitPlan {
    std::vector<TInitConstant> Constants;
    std::vector<TInitDirective> Derived;
    std::vector<TInitStep> Steps;
    // The vector slot that jumps to the handler Tick, and the handler's lines after its label.
    std::optional<std::uint32_t> TickVector;
    std::vector<TInitStep> Handler;

    bool operator==(const TInitPlan&) const = default;
};

// The clock constant's name, which no header's name is.
inline constexpr const char* ClockConstant = "cpu_clock";

// The settings, by what each asks for.
enum class TInitItem { Clock, ClockDivide, Watchdog, Usart, Tick };

// Why a setting cannot be carried out: the device lacks something for it, or the frame lacks
// the clock that its rate comes from, or the interrupts that a tick is.
struct TInitRefusal {
    enum class TCause { DeviceLacks, NeedsClock, NeedsInterrupts };
    TInitItem Item = TInitItem::Clock;
    TCause Cause = TCause::DeviceLacks;
    std::string Lack; // what the device lacks, after its name: "has no USART"

    bool operator==(const TInitRefusal&) const = default;
};

// The first setting, in the order of TInitItem, that the frame cannot carry out, and why;
// nothing where it can carry them all out. Each program words it its own way.
std::optional<TInitRefusal> RefuseInit(const TDevice& device, const TInitSettings& settings,
                                       bool usesInterrupts = true);

// The refusal in the command-line tool's words, as a sentence that names the option:
// "--usart 9600: the ATtiny13 has no USART".
std::optional<std::string> InitRefusal(const TDevice& device, const TInitSettings& settings,
                                       bool usesInterrupts = true);

// The routines of the settings; a refused setting is left out (the tool refuses it first).
TInitPlan PlanInit(const TDevice& device, const TInitSettings& settings,
                   bool usesInterrupts = true);

} // namespace quorvane
