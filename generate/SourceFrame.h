// The source frame: the fixed sequence of banners, directives and instructions that starts a new
// AVR assembler source. It is a function of a device's facts and the settings, and returns the
// lines without line ends. The window puts them into its text box; the command-line tool
// writes their file form.
//
// Every line is the plain frame's wherever that line is sound for the device; the device's
// facts decide the rest: on a classic core the register that holds the sleep-enable bit, the
// direction bits' own names, and no SRAM section without SRAM; on AVR8X and XMEGA their stack,
// port and sleep registers.
#pragma once

#include "device/Device.h"
#include "generate/Settings.h"

#include <string>
#include <vector>

namespace quorvane {

using TLines = std::vector<std::string>;

// Without a known type and without the source's vectors, the vector table is this many
// placeholder vectors.
inline constexpr int PlaceholderVectorCount = 7;

// The frame in the syntax of Atmel's assembler.
TLines BuildSourceFrame(const TDevice& device, const TFrameOptions& options);

// Whether the frame's vector table is the source's own: with interrupts on, where the source
// names its vectors, when they are asked for, or by default for a device that the type table
// lacks or where the table's count is not the source's.
bool FrameUsesHeaderVectors(const TDevice& device, const TFrameOptions& options);

// Whether the device is `type`'s and its source names a number of vectors other than the type
// table's.
bool HeaderDisagreesWithTable(const TDevice& device, const TTypeRow& type);

// The ports that get a direction block, in letter order: ports A and B wherever the device has
// them, any other port where the device has it and one of its pins is asked for.
std::string FramePorts(const TDevice& device, const TOutputPins& pins);

// The output pins asked for that the device has: a pin of a port that the device lacks, or that
// the port does not have, is dropped. The command-line tool sets no other.
TOutputPins PinsTheDeviceHas(const TDevice& device, const TOutputPins& pins);

// The file and clipboard form: every line followed by carriage return and line feed, the last
// one too.
std::string LinesToCrLfText(const TLines& lines);

} // namespace quorvane
