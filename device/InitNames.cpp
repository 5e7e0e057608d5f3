#include "device/InitNames.h"

#include <algorithm>
#include <array>

namespace quorvane {

namespace {

// Byte order: upper-case letters before "_" before lower-case ones.
constexpr std::array<std::string_view, 17> Names = {
    "CCP",              // the configuration change protection of the newer tinys
    "CCP_IOREG_gc",     // its signature for I/O registers (AVR8X, XMEGA)
    "CPU_CCP",          // AVR8X's and XMEGA's protection register
    "CPU_CCP_IOREG_gc", // AVR8X's name of its signature
    "MCUCS",            // the ATtiny28's reset flags
    "MCUCSR",           // the reset flags' register of the older parts
    "MCUSR",            // and of the newer ones
    "RSTFLR",           // and of the reduced core
    "WDCE",             // the watchdog's change enable
    "WDE",              // the watchdog's enable
    "WDRF",             // the watchdog reset flag, which holds WDE set while it is set
    "WDTCR",            // the watchdog's control register of the older parts
    "WDTCSR",           // and of the newer ones
    "WDTOE",            // the change enable of the older parts
    "WDT_CEN_bm",       // XMEGA's watchdog change enable
    "WDT_CTRL",         // XMEGA's watchdog
    "WDT_CTRLA",        // AVR8X's watchdog
};

} // namespace

std::span<const std::string_view> InitNames() {
    return Names;
}

bool IsInitName(std::string_view name) {
    return std::binary_search(Names.begin(), Names.end(), name);
}

} // namespace quorvane
