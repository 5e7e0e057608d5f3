// What the reader asks Debian's AVR toolchain: the macros that avr-gcc's preprocessor ends with
// for a device once <avr/io.h> is included, where that header lies, and where the device's
// specs link the program. Each question is one run of avr-gcc, with an argument vector and no
// shell; a device name goes to it only once it is checked to be letters and digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// The program to run: "avr-gcc" on PATH, or another for a test.
struct TAvrGcc {
    std::string Program = "avr-gcc";
};

// What the messages tell the user to install.
inline constexpr std::string_view ToolchainPackages = "the Debian packages gcc-avr and avr-libc";

// Whether `name` is letters and digits alone, as every -mmcu name is ("atmega32u4").
bool IsDeviceName(std::string_view name);

// "avr-gcc -mmcu=MMCU -E -dM -x assembler-with-cpp /dev/null -include avr/io.h": the definitions
// as the device's own headers leave them, every "#if" already decided. Raises FileError for a
// name that is not letters and digits, where avr-gcc cannot be run and where it fails (an
// unknown device), the message naming the device and the packages.
std::string DeviceMacroText(const TAvrGcc& gcc, std::string_view mmcu);

// The path of avr-libc's <avr/io.h> as the preprocessor finds it. Raises FileError as above.
std::string IoHeaderPath(const TAvrGcc& gcc);

// The program address where avr-gcc's device specs link ".text" for the device (their
// "-Ttext 0x8000"), 0 where they set none. Raises FileError as above, and where the specs file
// cannot be read.
std::uint32_t LinkedTextStart(const TAvrGcc& gcc, std::string_view mmcu);

} // namespace quorvane
