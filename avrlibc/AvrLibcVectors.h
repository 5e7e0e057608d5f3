// The interrupt vectors of a device as avr-libc defines them. The table is _VECTORS_SIZE bytes;
// a slot is two words where the core has "jmp" (__AVR_HAVE_JMP_CALL__) and the table's size is
// a whole number of such slots, else one (the ATA5795 has "jmp" and one-word slots). A vector
// is named by "INT0_vect_num 1", or by "EE_READY_vect _VECTOR(22)" alone (the ATmega128), or on
// the oldest parts, which name no "_vect", by "SIG_INTERRUPT0 _VECTOR(1)".
#pragma once

#include "avrlibc/MacroTable.h"
#include "device/Device.h"

namespace quorvane {

// Names sorted by vector number, then by name; a name at or past the table's end (the
// ATmega323's SPM_RDY_vect) is kept, as the source names it. Captions are empty.
TDeviceVectors VectorsOf(const TMacroTable& macros);

} // namespace quorvane
