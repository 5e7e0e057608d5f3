// The one call from a request to a frame, which the window and the command-line tool both make:
// the device's facts and the settings (the syntax among them) give the plan, its lines in that
// syntax, and the line end of its file form; each program words the notes on it (FrameNotes.h). The
// window shows the lines; the tool writes the file form; both write the text of FileText.
#pragma once

#include "device/Device.h"
#include "generate/FramePlan.h"
#include "generate/GnuTarget.h"
#include "generate/Settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The name of the frame's file where none is given: the GNU frame's build command names it.
inline constexpr std::string_view DefaultGnuSourceName = "main.S";

struct TFrame {
    TFramePlan Plan;
    std::optional<TGnuTarget> Gnu; // for the GNU syntax
    std::vector<std::string> Lines;
    // After every line, the last one too: CR LF for avrasm, as its Windows tools write; LF for
    // the GNU toolchain.
    std::string_view LineEnd;

    // The file and clipboard form.
    std::string FileText() const;
};

TFrame MakeFrame(const TDevice& device, const TFrameOptions& options,
                 std::string_view sourceName = DefaultGnuSourceName);

// Whether a name can stand between the quotes of an include line, or in a build line's comment:
// no quote and no control character, a line break above all. Both programs refuse a file name
// that the frame would have to name otherwise.
bool IsIncludable(std::string_view name);

// Every line followed by `lineEnd`.
std::string FileTextOf(const std::vector<std::string>& lines, std::string_view lineEnd);

} // namespace quorvane
