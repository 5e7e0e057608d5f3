// The source frame: the fixed sequence of banners, directives and instructions that starts a new
// AVR assembler source. It reads the settings record and the control values handed in, plus
// CurrentAvr (only while the type is known) and PortExists for ports A and B, and returns the
// lines without line ends. The window puts them into its text box; the command-line tool
// writes their file form.
#pragma once

#include "generate/Settings.h"

#include <string>
#include <vector>

namespace quorvane {

using TLines = std::vector<std::string>;

// Without a known type, table mode's vector table is this many placeholder vectors.
inline constexpr int PlaceholderVectorCount = 7;

TLines BuildSourceFrame(const TGenerationSettings& settings, const TFrameOptions& options);

// Whether the frame's vector table is the header's own: chosen, with interrupts on, and the
// header names its vectors; else it is the type table's (or the placeholders).
bool FrameUsesHeaderVectors(const TGenerationSettings& settings, const TFrameOptions& options);

// The file and clipboard form: every line followed by carriage return and line feed, the last
// one too.
std::string LinesToCrLfText(const TLines& lines);

} // namespace quorvane
