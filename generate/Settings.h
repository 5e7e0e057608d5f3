// The generation settings: what the header scan and the type list leave behind for the frame.
// The window holds one record, the command-line tool another; the scanner, a pick and "Update"
// write the fields directly, and the frame reads them.
#pragma once

#include "generate/HeaderVectors.h"

#include <string>

namespace quorvane {

struct TGenerationSettings {
    std::string DeviceName;     // from the last ".DEVICE" line read, upper case
    std::string HeaderFileName; // file name without its folder
    std::string SramStart;      // text after the "=" of the last "SRAM_START" line
    std::string DirMaskA;       // built by "Update" from the port-A pin boxes
    std::string DirMaskB;       // built by "Update" from the port-B pin boxes
    bool HasSPL = false;
    bool HasSPH = false;
    bool TypeKnown = false;       // DeviceName was found in the device type table
    THeaderVectors HeaderVectors; // the vector equates of the header read last
};

// Where the frame's vector table comes from: the device type table, or the header's own
// vector equates (the command-line tool's choice; the window keeps the type table).
enum class TVectorSource { Table, Header };

// What the frame reads from the controls at the moment it is written. A record made without
// values holds what the window's controls show when it opens; the command-line tool starts
// from the same.
struct TFrameOptions {
    std::string RegisterName = "rmp";
    std::string Register = "R16";
    bool UsesInterrupts = true;
    TVectorSource Vectors = TVectorSource::Table;
};

} // namespace quorvane
