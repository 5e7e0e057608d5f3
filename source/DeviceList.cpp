#include "source/DeviceList.h"

#include "avrlibc/AvrLibcDevices.h"
#include "device/Text.h"
#include "fileio/FileError.h"
#include "fileio/PathText.h"
#include "header/HeaderScanner.h"
#include "source/DeviceSource.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace quorvane {

namespace {

namespace fs = std::filesystem;

bool EndsWithDefInc(const std::string& name) {
    const std::string upper = UpperAscii(name);
    return upper.size() > 7 && upper.compare(upper.size() - 7, 7, "DEF.INC") == 0;
}

// The headers of the folders that --device reads, by their device's upper-case name: a header
// counts where its device's name leads --device to that very file.
void AddHeaders(const std::vector<std::string>& dirs, std::map<std::string, TListedDevice>& list) {
    for (const std::string& dir : dirs) {
        std::error_code error;
        for (fs::directory_iterator it(PathOf(dir), error), end; !error && it != end;
             it.increment(error)) {
            const std::string path = TextOf(it->path());
            if (!EndsWithDefInc(TextOf(it->path().filename())) || list.count(path) != 0)
                continue;
            try {
                const std::string name = ReadHeaderFile(path, TFileKinds::RegularOnly).DeviceName;
                if (!name.empty() && list.count(name) == 0 && FindDeviceHeader(name, dirs) == path)
                    list[name] = {name, path};
            } catch (const FileError&) {
                // A file that is no device header lists nothing.
            }
        }
    }
}

} // namespace

TDeviceList ListDevices(const std::vector<std::string>& dirs, const TAvrGcc& gcc) {
    std::map<std::string, TListedDevice> byName;
    AddHeaders(dirs, byName);
    TDeviceList list;
    try {
        for (const TAvrLibcDeviceName& device : AvrLibcDevices(gcc)) {
            const std::string upper = UpperAscii(device.Maker);
            if (const auto found = byName.find(upper); found != byName.end())
                found->second.Name = device.Maker;
            else
                byName[upper] = {device.Maker, "avr-libc"};
        }
    } catch (const FileError& error) {
        list.AvrLibcError = error.what();
    }
    for (auto& [upper, device] : byName)
        list.Devices.push_back(std::move(device));
    return list;
}

} // namespace quorvane
