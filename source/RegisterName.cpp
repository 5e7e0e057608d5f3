#include "source/RegisterName.h"

#include "avrlibc/AvrasmSymbols.h"
#include "device/Text.h"
#include "fileio/FileError.h"
#include "header/GnuDefinitions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quorvane {

namespace {

// The GNU assembler's operators on an address or a value.
constexpr std::array<std::string_view, 10> GnuOperators = {
    "LO8", "HI8", "HH8", "HLO8", "HHI8", "PM", "PM_LO8", "PM_HI8", "PM_HH8", "GS"};

// The names that the GNU frame itself uses beside the device's.
constexpr std::array<std::string_view, 4> FrameNames = {"Main", "Loop", "RAMEND", "_SFR_IO_ADDR"};

// The name that a line of the header's definitions in GNU form defines: ".equ NAME, VALUE" or
// "#define NAME VALUE".
std::string_view DefinedName(std::string_view line) {
    for (const std::string_view head : {".equ ", "#define "}) {
        if (line.starts_with(head)) {
            line.remove_prefix(head.size());
            return line.substr(0, line.find_first_of(", \t"));
        }
    }
    return {};
}

bool DeviceDefines(const TSourcedDevice& source, const std::string& name) {
    if (source.AvrLibc)
        return source.AvrLibc->Macros.Defines(name);
    if (source.HeaderPath.empty())
        return false;
    try {
        const TGnuDefinitions definitions =
            ReadGnuDefinitions(source.HeaderPath, TFileKinds::AnyReadable);
        return std::any_of(definitions.begin(), definitions.end(),
                           [&](const std::string& line) { return DefinedName(line) == name; });
    } catch (const FileError&) {
        return false; // a header that can no longer be read names nothing more
    }
}

} // namespace

std::optional<std::string> GnuRegisterNameClash(const std::string& name,
                                                const TSourcedDevice& source) {
    const std::string upper = UpperAscii(name);
    if (IsReservedByAvra(name))
        return name + " is an instruction or a register of the register file";
    if (std::find(GnuOperators.begin(), GnuOperators.end(), upper) != GnuOperators.end())
        return name + " is an operator of the GNU assembler";
    if (std::find(FrameNames.begin(), FrameNames.end(), name) != FrameNames.end())
        return name + " is a name of the frame itself";
    if (DeviceDefines(source, name))
        return name + " is a name that " +
               (source.AvrLibc ? "avr-libc" : source.Device.HeaderFileName) + " defines for the " +
               DeviceCalled(source.Device);
    return std::nullopt;
}

} // namespace quorvane
