#include "generate/AvrasmPrinter.h"

#include <cstdio>

namespace quorvane {

void TAvrasmPrinter::AddInclude(TLines& out, const TFramePlan& p) const {
    out.push_back(".NOLIST");
    out.push_back(".INCLUDE \"" + p.HeaderFileName + "\" ; Header for " + p.DeviceName);
    out.push_back(".LIST");
}

const frametext::TFormatLines& TAvrasmPrinter::Formats() const {
    static constexpr frametext::TFormatLines formats = {
        "; Format: .EQU Controlportout = PORTA", ";         .EQU Controlportin = PINA",
        ";         .EQU LedOutputPin = PORTA2", "; Format: .EQU const = $ABCD",
        "; Format: .DEF rmp = R16"};
    return formats;
}

std::string TAvrasmPrinter::RegisterDefinition(const TFramePlan& p) const {
    return ".DEF " + p.RegisterName + " = " + p.Register + " ; Multipurpose register";
}

void TAvrasmPrinter::AddSramStart(TLines& out, const TFramePlan& p) const {
    out.push_back(".DSEG");
    out.push_back(".ORG " + (p.Sram == TSramStart::HeaderValue ? p.SramStart : "SRAM_START"));
}

const char* TAvrasmPrinter::SramFormatLine() const {
    return "; Format: Label: .BYTE N ; reserve N Bytes from Label:";
}

void TAvrasmPrinter::AddCodeStart(TLines& out, const TFramePlan& p) const {
    out.push_back(".CSEG");
    char origin[32];
    std::snprintf(origin, sizeof origin, ".ORG $%04X", p.CodeStart);
    out.push_back(origin);
}

std::string TAvrasmPrinter::HighByte(std::string_view expression) const {
    return "HIGH(" + std::string(expression) + ")";
}

std::string TAvrasmPrinter::LowByte(std::string_view expression) const {
    return "LOW(" + std::string(expression) + ")";
}

const char* TAvrasmPrinter::LoopReference() const {
    return "loop";
}

std::string TAvrasmPrinter::Equate(const std::string& name, const std::string& value) const {
    return ".EQU " + name + " = " + value;
}

bool TAvrasmPrinter::UpperCaseDirectives() const {
    return true;
}

} // namespace quorvane
