// Where the assembler's device headers ("*def.inc") are installed: where the window's header
// dialog starts (DefaultHeaderFolder) and the folders that the command-line tool's --device
// searches without -I (DefaultIncludeFolders, a '*' in one of them standing for any part of a
// name). On Linux that is where Debian's avra puts them; on Windows the assembler's application
// notes folder, then Microchip Studio's device packs, a folder of headers in each version of
// each pack. The build reads the tests' folder of avra's headers from the Linux line, so that
// it is spelled once.
#pragma once

#include <array>

namespace quorvane {

#ifdef _WIN32
inline constexpr const char* DefaultHeaderFolder =
    R"(C:\Program Files\Atmel\AVR Tools\AvrAssembler2\Appnotes)";
inline constexpr std::array<const char*, 2> DefaultIncludeFolders{
    DefaultHeaderFolder,
    R"(C:\Program Files (x86)\Atmel\Studio\7.0\packs\atmel\*_DFP\*\avrasm\inc)"};
#else
inline constexpr const char* DefaultHeaderFolder = "/usr/share/avra";
inline constexpr std::array<const char*, 1> DefaultIncludeFolders{DefaultHeaderFolder};
#endif

} // namespace quorvane
