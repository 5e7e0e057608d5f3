// The file name of the assembler header that the tool writes for an avr-libc device, by the
// convention of avra's headers: the type table's name where the table has the device
// ("m32U4def.inc"), else the family's short prefix and the rest as the maker spells it
// ("m328PBdef.inc", "tn441def.inc", "ATxmega8E5def.inc", "8535def.inc"), or the whole name in
// lower case for a family outside the convention ("ata5782def.inc").
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

std::string AvrLibcHeaderFileName(std::string_view maker);

} // namespace quorvane
