// The values of the options that are more than a word: what the parse makes of them, and the
// families that --list-types takes, which --help lists from the same table as the window's
// family buttons (AvrFamilies). Each raises UsageError for a value it does not take.
#pragma once

#include "generate/Settings.h"

#include <cstdint>
#include <string>

namespace quorvane::cli {

// Sets the pins of a list such as "B0,B1,A3,PD5": a port letter (either case) and a pin 0 to 7,
// after a "P" as the datasheets name pins, or without it.
void ParseOutputPins(const std::string& list, TOutputPins& pins);

// A register R0 to R31, and a name for it, as they are given; anything else raises
// UsageError, since the assembler would refuse the frame.
std::string RegisterOf(const std::string& text);
std::string RegisterNameOf(const std::string& text);

// "table" or "header".
TVectorSource VectorSourceOf(const std::string& mode);

// "avrasm" or "gnu".
TSyntax SyntaxOf(const std::string& name);

// The clock's frequency in Hz: decimal digits, from MinClockHz to MaxClockHz.
inline constexpr std::uint32_t MinClockHz = 1000;
inline constexpr std::uint32_t MaxClockHz = 32000000;
std::uint32_t ClockOf(const std::string& text);

// A baud rate, or a USART's number 0 to 3, ":" and a baud rate: "9600", "1:115200".
inline constexpr std::uint32_t MinBaud = 50;
inline constexpr std::uint32_t MaxBaud = 4000000;
TUsartSetting UsartOf(const std::string& text);

// The tick's rate in Hz, 1 to 100000.
inline constexpr std::uint32_t MaxTickHz = 100000;
std::uint32_t TickOf(const std::string& text);

// A divisor of the clock: 1 to 256 (the power of two that the routine takes is its check).
std::uint32_t ClockDivideOf(const std::string& text);

// "off", the one thing that --watchdog sets.
bool WatchdogOffOf(const std::string& mode);

// The prefix of the family that `family` names, letter case ignored; empty for every type.
std::string FamilyPrefixOf(const std::string& family);

// "ATXMEGA, ATMEGA, ..., AT90S": the prefixes that --list-types takes.
std::string FamilyPrefixes();

} // namespace quorvane::cli
