// The Makefile of a project folder: the frame's source beside it, which `make` assembles,
// `make flash` writes to the chip with avrdude, `make sim` runs in simavr, and `make clean`
// tidies away. It is a function of a few facts of the device and of where its header lies,
// with the values a user changes as variables at its top (make flash PORT=/dev/ttyUSB0).
//
// The rules common to every assembler (flash, sim, clean) are written once; an assembler adds
// its source file, its variables, the recipe that makes main.hex and its by-products.
#pragma once

#include "device/Device.h"
#include "generate/GnuTarget.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

inline constexpr const char* ProjectMakefileName = "Makefile";

struct TProjectFacts {
    std::string DeviceName;      // as the header's .DEVICE line gives it, upper case; may be empty
    TCore Core = TCore::Classic; // decides the programmer that flash uses by default
    std::string IncludeFolder;   // where avra finds the header that the frame includes
    std::optional<TGnuTarget> Gnu; // a GNU frame's target: avr-gcc in place of avra
    std::string Part;              // avrdude's part id, the device's; empty where avrdude has none
    std::optional<std::uint32_t> ClockHz; // the frame's clock, which F_CPU repeats; else 1 MHz
};

// The frame's file in the project: "main.asm" for avra, "main.S" for avr-gcc.
std::string ProjectSourceOf(const TProjectFacts& facts);

// The Makefile's lines, without line ends. Raises std::invalid_argument for an include folder
// that a Makefile cannot hold (a line break in its name).
std::vector<std::string> BuildProjectMakefile(const TProjectFacts& facts);

// `text` as one word of a recipe's shell command, in a Makefile's variable: quoted for the shell
// where it holds more than letters, digits and "_./+,:@%-", and with "$" and "#" escaped for make.
std::string MakefileWord(const std::string& text);

} // namespace quorvane
