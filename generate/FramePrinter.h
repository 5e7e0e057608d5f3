// The frame's body, printed from its plan: the banners, the header's inclusion, the register
// definition, the SRAM section, the vector table, the stack, port and sleep set-up and the main
// loop, in the same order and with the same comments in either assembler's syntax. A printer of
// one syntax overrides only what that syntax spells its own way: its directives, the register
// definition, the byte operators and how a register is named to "out".
#pragma once

#include "device/Device.h"
#include "generate/FramePlan.h"
#include "generate/FrameText.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

class TFramePrinter {
public:
    virtual ~TFramePrinter() = default;

    std::vector<std::string> Print(const TFramePlan& plan) const;

protected:
    using TLines = std::vector<std::string>;

    // Lines before the title block.
    virtual void AddPreamble(TLines& out, const TFramePlan& plan) const;
    // The header's inclusion, between the lines that turn the listing off and on again.
    virtual void AddInclude(TLines& out, const TFramePlan& plan) const = 0;
    virtual const frametext::TFormatLines& Formats() const = 0;
    virtual std::string RegisterDefinition(const TFramePlan& plan) const = 0;
    // The directives that open the data segment at the SRAM's start.
    virtual void AddSramStart(TLines& out, const TFramePlan& plan) const = 0;
    virtual const char* SramFormatLine() const = 0;
    // The directives that put the vector table at the reset address, and those after it.
    virtual void AddCodeStart(TLines& out, const TFramePlan& plan) const = 0;
    virtual void AddVectorsEnd(TLines& out) const;
    // HIGH(x) and LOW(x), or hi8(x) and lo8(x).
    virtual std::string HighByte(std::string_view expression) const = 0;
    virtual std::string LowByte(std::string_view expression) const = 0;
    // A register as "out" takes it.
    virtual std::string IoOperand(const std::string& reg) const;
    // The direction bit names that the printer writes as their numbers.
    virtual const std::vector<std::string>& NumberedBits() const;
    // The main loop's label as the branch back names it: labels are case-sensitive in GNU.
    virtual const char* LoopReference() const = 0;
    // An equate: ".EQU NAME = VALUE" or ".equ NAME, VALUE".
    virtual std::string Equate(const std::string& name, const std::string& value) const = 0;
    // Whether the directives are written in upper case (".IF"), as Atmel's frame writes its own.
    virtual bool UpperCaseDirectives() const = 0;

private:
    void AddHead(TLines& out, const TFramePlan& plan) const;
    void AddVectors(TLines& out, const TFramePlan& plan) const;
    void AddMain(TLines& out, const TFramePlan& plan) const;
    std::string Write(const TRegisterWrite& write, const std::string& reg) const;
    std::string Read(const TRegisterWrite& read, const std::string& reg) const;
    void AddSteps(TLines& out, const TFramePlan& plan, const std::vector<TInitStep>& steps) const;
    std::string DirectiveLine(const TInitDirective& directive) const;
};

} // namespace quorvane
