// The scanner's rules in their plainest form, as the fuzzer's yardstick: the whole text split
// into a list of lines, each line upper-cased whole, every rule applied with plain substrings.
// Slow and memory-hungry on purpose; the streaming scanner must give the same results for
// every input, whatever its line lengths and however its blocks are cut.
#pragma once

#include "generate/Settings.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::fuzz {

// The text before the first zero byte, split at CR LF, CR and LF; a last line without a line
// end counts, a line end at the very end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Steps 5 of the scan on `text`: the settings' device name, SRAM start text and SPL/SPH flags,
// the vector equates, and every port-pin symbol handed to the port table. Clears nothing itself.
void ReferenceScan(std::string_view text, TGenerationSettings& settings);

} // namespace quorvane::fuzz
