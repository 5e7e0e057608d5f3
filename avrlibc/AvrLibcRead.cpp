#include "avrlibc/AvrLibcRead.h"

#include "avrlibc/MacroValue.h"
#include "device/Text.h"
#include "fileio/FileError.h"

namespace quorvane {

namespace {

constexpr std::string_view DevicePrefix = "__AVR_";

// The maker's spelling of the device, from the macro that -mmcu defines for it
// ("__AVR_ATmega32U4__"), which <avr/io.h> tests to pick the device's header.
std::optional<std::string> MakerSpellingOf(const TMacroTable& macros, std::string_view name) {
    const std::string upper = UpperAscii(name);
    const auto& all = macros.All();
    for (auto it = all.lower_bound(DevicePrefix);
         it != all.end() && it->first.starts_with(DevicePrefix); ++it) {
        const std::string& macro = it->first;
        if (macro.size() != DevicePrefix.size() + name.size() + 2 || !macro.ends_with("__"))
            continue;
        const std::string spelling = macro.substr(DevicePrefix.size(), name.size());
        if (UpperAscii(spelling) == upper)
            return spelling;
    }
    return std::nullopt;
}

// The -mmcu name as the preprocessor names the device (__AVR_DEVICE_NAME__).
std::string MmcuOf(const TMacroTable& macros, const std::string& asked) {
    const TMacro* name = macros.Find("__AVR_DEVICE_NAME__");
    if (name == nullptr || name->Body.size() != 1)
        return asked;
    return name->Body[0].Text;
}

} // namespace

TAvrLibcRead ReadAvrLibcMacros(std::string_view name, const TAvrGcc& gcc) {
    const std::string mmcu = LowerAscii(name);
    TAvrLibcRead read;
    read.Macros = TMacroTable::Parse(DeviceMacroText(gcc, mmcu));
    const std::optional<std::string> maker = MakerSpellingOf(read.Macros, name);
    // Every io header of avr-libc sizes the vector table; without one, <avr/io.h> found no
    // header for the device and left only its own macros.
    if (!maker || !read.Macros.Defines("_VECTORS_SIZE"))
        throw FileError::Unusable("avr-libc", "<avr/io.h> has no device " + UpperAscii(name));
    read.Device = {*maker, MmcuOf(read.Macros, mmcu)};
    // A device whose flash avr-libc starts past 0 may be linked there: its specs say whether
    // (the ATA5702M322's FLASHSTART is 0x8000, yet avr-gcc links it at 0).
    const std::optional<std::int64_t> flashStart = MacroValue(read.Macros, "FLASHSTART");
    if (flashStart && *flashStart > 0)
        read.TextStart = LinkedTextStart(gcc, read.Device.Mmcu);
    return read;
}

} // namespace quorvane
