// The scanner's rules in their plainest form, as the fuzzer's yardstick: the whole text split
// into a list of lines, each line upper-cased whole, every rule applied with plain substrings.
// Slow and memory-hungry on purpose; the streaming scanner must give the same record for every
// input, whatever its line lengths and however its blocks are cut.
#pragma once

#include "header/Header.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::fuzz {

// The text before the first zero byte, split at CR LF, CR and LF; a last line without a line
// end counts, a line end at the very end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

// The facts of `text` by the line rules (header/LineScanner.h): device name, SRAM start text,
// SPL/SPH, the port table, the vector equates, the registers and the names of each port. The
// file name stays empty, as the text comes from no file.
THeader ReferenceScan(std::string_view text, std::size_t* deviceLines = nullptr);

} // namespace quorvane::fuzz
