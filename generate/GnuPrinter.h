// The frame for the GNU assembler, as a ".S" file that avr-gcc preprocesses and assembles. Its
// first line names the command that builds it. It includes <avr/io.h>, whose I/O registers "out"
// takes through _SFR_IO_ADDR(), or the header's own definitions in GNU form; the register name
// is a preprocessor define; the vectors stand in the ".vectors" section, which the linker places
// at the reset address, and the code in ".text" after them. GNU labels are case-sensitive, so
// the loop jumps to "Loop".
#pragma once

#include "generate/FramePrinter.h"
#include "generate/GnuTarget.h"

#include <string>
#include <string_view>

namespace quorvane {

class TGnuPrinter : public TFramePrinter {
public:
    // `source` is the frame's own file name, which the build command names.
    TGnuPrinter(const TGnuTarget& target, std::string_view source)
        : target_(target), source_(source) {}

protected:
    void AddPreamble(TLines& out, const TFramePlan& plan) const override;
    void AddInclude(TLines& out, const TFramePlan& plan) const override;
    const frametext::TFormatLines& Formats() const override;
    std::string RegisterDefinition(const TFramePlan& plan) const override;
    void AddSramStart(TLines& out, const TFramePlan& plan) const override;
    const char* SramFormatLine() const override;
    void AddCodeStart(TLines& out, const TFramePlan& plan) const override;
    void AddVectorsEnd(TLines& out) const override;
    std::string HighByte(std::string_view expression) const override;
    std::string LowByte(std::string_view expression) const override;
    std::string IoOperand(const std::string& reg) const override;
    const std::vector<std::string>& NumberedBits() const override;
    const char* LoopReference() const override;
    std::string Equate(const std::string& name, const std::string& value) const override;
    bool UpperCaseDirectives() const override;

private:
    const TGnuTarget& target_;
    std::string source_;
};

} // namespace quorvane
