// Where a device's facts come from, picked once for the window and the tool alike: a header
// file read by the scanner, or, for a device named without a header, the first include folder
// that holds its header, else avr-libc through avr-gcc's preprocessor. The device value is the
// same whichever source gives it; the source is kept for the files that the frame includes.
#pragma once

#include "avrlibc/AvrLibcRead.h"
#include "device/Device.h"
#include "header/HeaderDevice.h"
#include "header/TextFile.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// A device name that no source knows: the tool's usage error.
class UnknownDevice : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TSourcedDevice {
    TDevice Device = DeviceOf(THeader{}); // the device of no header, as the window starts

    // The header file read, where a header gave the facts; empty for avr-libc and a stream.
    std::string HeaderPath;
    // avr-libc's macros, where avr-libc gave the facts: the header that an avrasm frame
    // includes is written from them.
    std::optional<TAvrLibcRead> AvrLibc;
    // Where the device was looked for before avr-libc gave its facts: the header's file name and
    // the folders searched.
    std::string SoughtHeader;
    std::vector<std::string> SoughtFolders;
};

// The device of the header file at `path`.
TSourcedDevice ReadHeaderDevice(const std::string& path, TFileKinds kinds);

// The device `name` (letter case ignored): its header in the first of `dirs` that holds it (the
// exact file name first, then one that differs in letter case), which must name that device;
// else avr-libc's. The header's name is the type table's for a listed type, else the one that
// avra's headers would give it ("m328PBdef.inc"). Raises UnknownDevice where neither knows the
// name, and FileError for a header that cannot be read or names another device, and where
// avr-gcc cannot be run (the message names the Debian packages).
TSourcedDevice FindDevice(std::string_view name, const std::vector<std::string>& dirs,
                          const TAvrGcc& gcc = {});

// The header file that --device NAME reads from `dirs`, or empty where none holds it.
std::string FindDeviceHeader(std::string_view name, const std::vector<std::string>& dirs);

// The path of `fileName` in the first folder that holds it; a name that differs only in letter
// case is taken when no folder holds the exact name. Empty when none has it.
std::string FindHeaderFile(const std::string& fileName, const std::vector<std::string>& dirs);

// The folders as a message lists them: "a, b".
std::string FolderList(const std::vector<std::string>& dirs);

} // namespace quorvane
