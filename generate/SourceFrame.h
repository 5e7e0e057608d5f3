// The source frame: the fixed sequence of banners, directives and instructions that starts a new
// AVR assembler source. It is a function of a header's facts, the device type (the row of the
// type table that the header's device name finds, if any) and the settings, and returns the
// lines without line ends. The window puts them into its text box; the command-line tool
// writes their file form.
//
// Every line is the plain frame's wherever that line is sound for the device; the header's
// facts decide the rest: on a classic core the register that holds the sleep-enable bit, the
// direction bits' own names, and no SRAM section without SRAM; on AVR8X and XMEGA their stack,
// port and sleep registers.
#pragma once

#include "device/DeviceTypes.h"
#include "generate/Settings.h"
#include "header/Header.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

using TLines = std::vector<std::string>;

// Without a known type and without the header's vectors, the vector table is this many
// placeholder vectors.
inline constexpr int PlaceholderVectorCount = 7;

TLines BuildSourceFrame(const THeader& header, const std::optional<TAvr>& type,
                        const TFrameOptions& options);

// Whether the frame's vector table is the header's own: with interrupts on, where the header
// names its vectors, when they are asked for, or by default for a device that the type table
// lacks or where the table's count is not the header's.
bool FrameUsesHeaderVectors(const THeader& header, const std::optional<TAvr>& type,
                            const TFrameOptions& options);

// Whether the header is of `type`'s device and names a number of vectors other than the type
// table's.
bool HeaderDisagreesWithTable(const THeader& header, const TAvr& type);

// The ports that get a direction block, in letter order: ports A and B wherever the device has
// them, any other port where the device has it and one of its pins is asked for.
std::string FramePorts(const THeader& header, const TOutputPins& pins);

// The output pins asked for that the header names: a pin of a port that the device lacks, or
// that the header's port table does not hold, is dropped. The command-line tool sets no other.
TOutputPins PinsTheHeaderNames(const THeader& header, const TOutputPins& pins);

// The file and clipboard form: every line followed by carriage return and line feed, the last
// one too.
std::string LinesToCrLfText(const TLines& lines);

} // namespace quorvane
