#include "avrlibc/AvrLibcDevices.h"

#include "avrlibc/TextLines.h"
#include "avrlibc/WholeFile.h"
#include "device/Text.h"

#include <algorithm>

namespace quorvane {

namespace {

std::string_view TrimmedLeft(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// Whether the line is a conditional directive: "#if" or "#elif", with blanks anywhere before
// the word.
bool IsConditional(std::string_view line) {
    line = TrimmedLeft(line);
    if (!line.starts_with("#"))
        return false;
    line = TrimmedLeft(line.substr(1));
    return line.starts_with("if") || line.starts_with("elif");
}

// The device of each "defined (__AVR_X__)" or "(defined __AVR_X__)" on the line; a name with
// "_" in it ("__AVR_DEV_LIB_NAME__") is the fallback for unlisted devices, no device.
void NoteDevicesOfLine(std::string_view line, std::vector<TAvrLibcDeviceName>& devices) {
    constexpr std::string_view defined = "defined";
    constexpr std::string_view prefix = "__AVR_";
    for (std::size_t at = line.find(defined); at != std::string_view::npos;
         at = line.find(defined, at + 1)) {
        std::string_view rest = TrimmedLeft(line.substr(at + defined.size()));
        if (rest.starts_with("("))
            rest = TrimmedLeft(rest.substr(1));
        if (!rest.starts_with(prefix))
            continue;
        rest.remove_prefix(prefix.size());
        std::size_t length = 0;
        while (length < rest.size() && IsDeviceName(rest.substr(length, 1)))
            ++length;
        if (length == 0 || rest.substr(length, 2) != "__")
            continue;
        const std::string maker(rest.substr(0, length));
        const bool known =
            std::any_of(devices.begin(), devices.end(),
                        [&](const TAvrLibcDeviceName& d) { return d.Maker == maker; });
        if (!known)
            devices.push_back({maker, LowerAscii(maker)});
    }
}

} // namespace

std::vector<TAvrLibcDeviceName> DevicesOfIoHeader(std::string_view text) {
    std::vector<TAvrLibcDeviceName> devices;
    ForEachLine(text, [&](std::string_view line) {
        if (IsConditional(line))
            NoteDevicesOfLine(line, devices);
    });
    return devices;
}

std::vector<TAvrLibcDeviceName> AvrLibcDevices(const TAvrGcc& gcc) {
    return DevicesOfIoHeader(ReadWholeFile(IoHeaderPath(gcc)));
}

std::optional<TAvrLibcDeviceName> FindAvrLibcDevice(const std::vector<TAvrLibcDeviceName>& devices,
                                                    std::string_view name) {
    const std::string upper = UpperAscii(name);
    for (const TAvrLibcDeviceName& device : devices) {
        if (UpperAscii(device.Maker) == upper)
            return device;
    }
    return std::nullopt;
}

} // namespace quorvane
