#include "avrlibc/AvrasmSymbols.h"

#include "avrlibc/MacroTokens.h"
#include "device/RegisterFile.h"
#include "device/Text.h"

#include <algorithm>
#include <array>

namespace quorvane {

namespace {

// The AVR instruction set's mnemonics, upper case.
constexpr std::array<std::string_view, 119> Mnemonics = {
    "ADC",   "ADD",    "ADIW",  "AND",  "ANDI", "ASR",  "BCLR",   "BLD",   "BRBC", "BRBS",  "BRCC",
    "BRCS",  "BREAK",  "BREQ",  "BRGE", "BRHC", "BRHS", "BRID",   "BRIE",  "BRLO", "BRLT",  "BRMI",
    "BRNE",  "BRPL",   "BRSH",  "BRTC", "BRTS", "BRVC", "BRVS",   "BSET",  "BST",  "CALL",  "CBI",
    "CBR",   "CLC",    "CLH",   "CLI",  "CLN",  "CLR",  "CLS",    "CLT",   "CLV",  "CLZ",   "COM",
    "CP",    "CPC",    "CPI",   "CPSE", "DEC",  "DES",  "EICALL", "EIJMP", "ELPM", "EOR",   "FMUL",
    "FMULS", "FMULSU", "ICALL", "IJMP", "IN",   "INC",  "JMP",    "LAC",   "LAS",  "LAT",   "LD",
    "LDD",   "LDI",    "LDS",   "LPM",  "LSL",  "LSR",  "MOV",    "MOVW",  "MUL",  "MULS",  "MULSU",
    "NEG",   "NOP",    "OR",    "ORI",  "OUT",  "POP",  "PUSH",   "RCALL", "RET",  "RETI",  "RJMP",
    "ROL",   "ROR",    "SBC",   "SBCI", "SBI",  "SBIC", "SBIS",   "SBIW",  "SBR",  "SBRC",  "SBRS",
    "SEC",   "SEH",    "SEI",   "SEN",  "SER",  "SES",  "SET",    "SEV",   "SEZ",  "SLEEP", "SPM",
    "ST",    "STD",    "STS",   "SUB",  "SUBI", "SWAP", "TST",    "WDR",   "XCH"};

// The pointer registers, as "ld r16, X" names them.
constexpr std::array<std::string_view, 3> PointerRegisters = {"X", "Y", "Z"};

} // namespace

bool IsAssemblerSymbol(std::string_view name) {
    return IsIdentifier(name);
}

bool IsReservedByAvra(std::string_view name) {
    const std::string upper = UpperAscii(name);
    const auto among = [&upper](const auto& names) {
        return std::find(names.begin(), names.end(), upper) != names.end();
    };
    return IsRegister(upper) || among(Mnemonics) || among(PointerRegisters);
}

} // namespace quorvane
