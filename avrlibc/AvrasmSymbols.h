// Which names an assembler header may define for avra: assembler symbols (a letter or "_",
// then letters, digits and "_") that are no instruction mnemonic and no register ("r0" to
// "r31", "X", "Y", "Z"), letter case aside as avra compares them. avra itself takes ".equ ADC = 4";
// Atmel's assembler does not, and a symbol named like an instruction misleads the reader of a
// source.
#pragma once

#include <string_view>

namespace quorvane {

bool IsAssemblerSymbol(std::string_view name);

bool IsReservedByAvra(std::string_view name);

} // namespace quorvane
