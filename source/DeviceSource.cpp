#include "source/DeviceSource.h"

#include "avrlibc/AvrLibcDevice.h"
#include "avrlibc/AvrLibcDevices.h"
#include "avrlibc/HeaderFileName.h"
#include "device/DeviceTypes.h"
#include "device/Text.h"
#include "fileio/FileError.h"
#include "fileio/PathText.h"
#include "header/HeaderDevice.h"
#include "header/HeaderScanner.h"

#include <filesystem>

namespace quorvane {

namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string FindCaseInsensitive(const fs::path& dir, const std::string& upperName) {
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (UpperAscii(TextOf(it->path().filename())) == upperName && IsFile(it->path()))
            return TextOf(it->path());
    }
    return {};
}

// The family prefix of a name as its maker spells it, whatever case it is typed in: the
// header's file name keeps the rest as typed, and the search takes it in any case.
std::string MakerPrefixed(std::string_view name) {
    constexpr std::string_view prefixes[] = {"ATxmega", "ATmega", "ATtiny", "AT90", "AT"};
    const std::string upper = UpperAscii(name);
    for (const std::string_view prefix : prefixes) {
        if (upper.rfind(UpperAscii(prefix), 0) == 0)
            return std::string(prefix) + std::string(name.substr(prefix.size()));
    }
    return std::string(name);
}

// The header's file name for the device: the type table's, else avra's convention.
std::string HeaderFileNameFor(std::string_view name) {
    if (const std::optional<TTypeRow> type = FindAvrType(UpperAscii(name)))
        return HeaderFileNameOf(*type);
    return AvrLibcHeaderFileName(MakerPrefixed(name));
}

TSourcedDevice FromAvrLibc(std::string_view name, const std::string& header,
                           const std::vector<std::string>& dirs, const TAvrGcc& gcc) {
    TSourcedDevice found;
    try {
        found.AvrLibc = ReadAvrLibcMacros(name, gcc);
    } catch (const FileError&) {
        // avr-gcc ran but has no such device: a name that no source knows. Where avr-gcc
        // cannot run at all, the message says what to install.
        bool known = false;
        try {
            known = FindAvrLibcDevice(AvrLibcDevices(gcc), name).has_value();
        } catch (const FileError&) {
            throw FileError("Cannot find", header,
                            "not in " + FolderList(dirs) +
                                ", and avr-gcc, which gives avr-libc's devices, cannot be run "
                                "(install the Debian packages gcc-avr and avr-libc)");
        }
        if (known)
            throw;
        if (!FindAvrType(UpperAscii(name)))
            throw UnknownDevice("unknown device \"" + std::string(name) +
                                "\" (see --list-devices)");
        throw FileError("Cannot find", header,
                        "not in " + FolderList(dirs) + ", and avr-libc has no " + UpperAscii(name));
    }
    found.Device = AvrLibcDeviceOf(*found.AvrLibc);
    found.SoughtHeader = header;
    found.SoughtFolders = dirs;
    return found;
}

} // namespace

TSourcedDevice ReadHeaderDevice(const std::string& path, TFileKinds kinds) {
    TSourcedDevice found;
    found.Device = DeviceOf(ReadHeaderFile(path, kinds));
    found.HeaderPath = path;
    return found;
}

std::string FindDeviceHeader(std::string_view name, const std::vector<std::string>& dirs) {
    return FindHeaderFile(HeaderFileNameFor(name), dirs);
}

TSourcedDevice FindDevice(std::string_view name, const std::vector<std::string>& dirs,
                          const TAvrGcc& gcc) {
    const std::string header = HeaderFileNameFor(name);
    const std::string path = FindHeaderFile(header, dirs);
    if (path.empty())
        return FromAvrLibc(name, header, dirs, gcc);
    TSourcedDevice found = ReadHeaderDevice(path, TFileKinds::AnyReadable);
    // A header saved under another device's name would give that device's frame.
    if (found.Device.Name != UpperAscii(name))
        throw FileError::Unusable(path,
                                  "it names " + found.Device.Name + ", not " + UpperAscii(name));
    return found;
}

std::string FindHeaderFile(const std::string& fileName, const std::vector<std::string>& dirs) {
    for (const std::string& dir : dirs) {
        if (const fs::path path = PathOf(dir) / PathOf(fileName); IsFile(path))
            return TextOf(path);
    }
    for (const std::string& dir : dirs) {
        if (std::string path = FindCaseInsensitive(PathOf(dir), UpperAscii(fileName));
            !path.empty())
            return path;
    }
    return {};
}

std::string FolderList(const std::vector<std::string>& dirs) {
    std::string list;
    for (const std::string& dir : dirs)
        list += (list.empty() ? "" : ", ") + dir;
    return list;
}

} // namespace quorvane
