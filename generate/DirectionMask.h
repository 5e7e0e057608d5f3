// The data-direction value that the frame loads for one port, built from its eight output
// boxes: "0", or the checked pins' terms joined by "|" in ascending pin order. Each term names
// the pin's direction bit as the header does: "(1<<DDB0)", or "(1<<DDRB0)" in newer headers,
// or, where the header names neither (and always on AVR8X and XMEGA), the bit number "(1<<0)".
#pragma once

#include "generate/Settings.h"
#include "header/Header.h"

#include <string>

namespace quorvane {

std::string BuildDirMask(const THeader& header, char letter, const TPinChecks& checked);

} // namespace quorvane
