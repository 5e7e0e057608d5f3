// The frame in the syntax of Atmel's AVR assembler (avrasm2, avra): ".INCLUDE", ".DEF", ".DSEG",
// ".CSEG" and ".ORG", and HIGH() and LOW().
#pragma once

#include "generate/FramePrinter.h"

namespace quorvane {

class TAvrasmPrinter : public TFramePrinter {
protected:
    void AddInclude(TLines& out, const TFramePlan& plan) const override;
    const frametext::TFormatLines& Formats() const override;
    std::string RegisterDefinition(const TFramePlan& plan) const override;
    void AddSramStart(TLines& out, const TFramePlan& plan) const override;
    const char* SramFormatLine() const override;
    void AddCodeStart(TLines& out, const TFramePlan& plan) const override;
    std::string HighByte(std::string_view expression) const override;
    std::string LowByte(std::string_view expression) const override;
    const char* LoopReference() const override;
    std::string Equate(const std::string& name, const std::string& value) const override;
    bool UpperCaseDirectives() const override;
};

} // namespace quorvane
