// An assembler header in the form of Atmel's "*def.inc" for a device that avra ships none for,
// written from the same avr-libc macros as the device's facts (avrlibc/AvrLibcDevice.h): the
// ".device" line, an ".equ" for every register (an I/O register by its I/O address, as "in" and
// "out" take it, a memory-mapped one by its data address), every bit number, the memory's ends,
// the vector table's size and each vector's word address ("INT0_vect" as "INT0addr"), and the
// ".def" names of the pointer registers. Names that avra reserves, that are no assembler symbol
// or that come again, are left out. avra refuses a ".device" it does not know
// (avrlibc/AvraDevices.h): for such a device the line stands in an ".if 0" block, which avra
// skips and a line-based reader still sees.
#pragma once

#include "avrlibc/AvrLibcRead.h"
#include "avrlibc/AvraDevices.h"

#include <string>
#include <string_view>

namespace quorvane {

std::string AvrasmHeaderTextOf(const TAvrLibcRead& read);

// Reads the device `name` and writes its header. Raises FileError as ReadAvrLibcMacros does.
std::string AvrasmHeaderText(std::string_view name, const TAvrGcc& gcc = {});

// The equate name of an avr-libc vector: "_vect" becomes "addr" ("INT0_vect" to "INT0addr"),
// and an old "SIG_" name gets "addr" after it.
std::string VectorEquateName(std::string_view vector);

} // namespace quorvane
