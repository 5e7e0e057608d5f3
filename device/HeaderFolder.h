// The folder where Debian's avra installs the device headers ("*def.inc"): where the window's
// header dialog starts and where the command-line tool's --device looks without -I. The build
// reads the tests' folder of avra's headers from this line too, so that it is spelled once.
#pragma once

namespace quorvane {

inline constexpr const char* DefaultHeaderFolder = "/usr/share/avra";

} // namespace quorvane
