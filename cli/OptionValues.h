// The values of the options that are more than a word: what the parse makes of them, and the
// families that --list-types takes, which --help lists from the same table as the window's
// family buttons (AvrFamilies). Each raises UsageError for a value it does not take.
#pragma once

#include "cli/Options.h"
#include "generate/InitValues.h"
#include "generate/Settings.h"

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

// The value of an init setting's `text` by the rule that the window's fields follow too
// (generate/InitValues.h), its refusal raised as UsageError.
template <class TParse> auto InitValueOf(TParse parse, const std::string& text) {
    try {
        return parse(text);
    } catch (const TValueError& error) {
        throw UsageError(error.what());
    }
}

// "off", the one thing that --watchdog sets.
bool WatchdogOffOf(const std::string& mode);

// The prefix of the family that `family` names, letter case ignored; empty for every type.
std::string FamilyPrefixOf(const std::string& family);

// "ATXMEGA, ATMEGA, ..., AT90S": the prefixes that --list-types takes.
std::string FamilyPrefixes();

} // namespace quorvane::cli
