#include "generate/GnuPrinter.h"

namespace quorvane {

void TGnuPrinter::AddPreamble(TLines& out, const TFramePlan& p) const {
    out.push_back("; Build with: " + GnuBuildCommand(target_, source_));
    if (!target_.AvrLibc)
        out.push_back("; It includes " + target_.DefinitionsFile + ", the definitions of " +
                      p.HeaderFileName + " in GNU form, beside it");
}

void TGnuPrinter::AddInclude(TLines& out, const TFramePlan& p) const {
    const std::string file = target_.AvrLibc ? "<avr/io.h>" : "\"" + target_.DefinitionsFile + "\"";
    out.push_back("\t.nolist");
    out.push_back("#include " + file + " /* Header for " + p.DeviceName + " */");
    out.push_back("\t.list");
}

const frametext::TFormatLines& TGnuPrinter::Formats() const {
    static constexpr frametext::TFormatLines formats = {
        "; Format: .equ Controlportout, PORTA", ";         .equ Controlportin, PINA",
        ";         .equ LedOutputPin, PORTA2", "; Format: .equ const, 0xABCD",
        "; Format: #define rmp r16"};
    return formats;
}

std::string TGnuPrinter::RegisterDefinition(const TFramePlan& p) const {
    return "#define " + p.RegisterName + " " + p.Register + " /* Multipurpose register */";
}

void TGnuPrinter::AddSramStart(TLines& out, const TFramePlan&) const {
    out.push_back("\t.section .bss ; static RAM, from its start");
}

const char* TGnuPrinter::SramFormatLine() const {
    return "; Format: Label: .space N ; reserve N Bytes from Label:";
}

void TGnuPrinter::AddCodeStart(TLines& out, const TFramePlan&) const {
    out.push_back("\t.section .vectors ; at address 0");
}

void TGnuPrinter::AddVectorsEnd(TLines& out) const {
    out.push_back("\t.section .text");
}

std::string TGnuPrinter::HighByte(std::string_view expression) const {
    return "hi8(" + std::string(expression) + ")";
}

std::string TGnuPrinter::LowByte(std::string_view expression) const {
    return "lo8(" + std::string(expression) + ")";
}

// avr-libc's registers are data addresses, which "out" takes as I/O addresses through
// _SFR_IO_ADDR(); the header's own are I/O addresses already.
std::string TGnuPrinter::IoOperand(const std::string& reg) const {
    return target_.AvrLibc ? "_SFR_IO_ADDR(" + reg + ")" : reg;
}

const std::vector<std::string>& TGnuPrinter::NumberedBits() const {
    return target_.NumberedBits;
}

const char* TGnuPrinter::LoopReference() const {
    return "Loop";
}

std::string TGnuPrinter::Equate(const std::string& name, const std::string& value) const {
    return ".equ " + name + ", " + value;
}

bool TGnuPrinter::UpperCaseDirectives() const {
    return false;
}

} // namespace quorvane
