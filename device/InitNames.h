// The names that the init routines look for in a device's source: the registers and bits of
// the watchdog, the reset flags, the USART and the tick's timers, in every spelling of the
// headers and of avr-libc. The readers keep these names alone of a source, so that a device value
// stays small and a header's read does not grow with the file.
#pragma once

#include <span>
#include <string_view>

namespace quorvane {

// In byte order, each once.
std::span<const std::string_view> InitNames();

bool IsInitName(std::string_view name);

} // namespace quorvane
