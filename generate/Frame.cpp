#include "generate/Frame.h"

#include "generate/AvrasmPrinter.h"
#include "generate/GnuPrinter.h"

#include <algorithm>

namespace quorvane {

std::string TFrame::FileText() const {
    return FileTextOf(Lines, LineEnd);
}

TFrame MakeFrame(const TDevice& device, const TFrameOptions& options, std::string_view sourceName) {
    TFrame frame;
    frame.Plan = PlanFrame(device, options);
    switch (options.Syntax) {
    case TSyntax::Gnu:
        frame.Gnu = GnuTargetOf(frame.Plan);
        frame.Lines = TGnuPrinter(*frame.Gnu, sourceName).Print(frame.Plan);
        frame.LineEnd = "\n";
        break;
    case TSyntax::Avrasm:
        frame.Lines = TAvrasmPrinter().Print(frame.Plan);
        frame.LineEnd = "\r\n";
        break;
    }
    return frame;
}

bool IsIncludable(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '"' || byte < 0x20 || byte == 0x7F;
    });
}

std::string FileTextOf(const std::vector<std::string>& lines, std::string_view lineEnd) {
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + lineEnd.size();
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += lineEnd;
    }
    return text;
}

} // namespace quorvane
