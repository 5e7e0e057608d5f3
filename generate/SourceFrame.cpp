#include "generate/SourceFrame.h"

#include "generate/AvrasmWriter.h"
#include "generate/Frame.h"
#include "generate/FramePlan.h"

#include <algorithm>
#include <cstdint>

namespace quorvane {

bool FrameUsesHeaderVectors(const THeader& header, const std::optional<TAvr>& type,
                            const TFrameOptions& options) {
    if (!options.UsesInterrupts || header.Vectors.Count == 0)
        return false;
    switch (options.Vectors) {
    case TVectorSource::Header:
        return true;
    case TVectorSource::Table:
        return false;
    case TVectorSource::Default:
        break;
    }
    return !type || HeaderDisagreesWithTable(header, *type);
}

bool HeaderDisagreesWithTable(const THeader& header, const TAvr& type) {
    // A type picked after another device's header was read says nothing of that header.
    if (header.Vectors.Count == 0 || header.DeviceName != type.Name)
        return false;
    const auto table = static_cast<std::uint32_t>(std::max(type.IntVectors, 0));
    const std::uint32_t count = HeaderVectorCount(header.Vectors);
    // Where a vector is named past a short INT_VECTORS_SIZE, a table that runs on to just that
    // vector fits the header too.
    const std::uint32_t lastNamed = header.Vectors.Largest / VectorSlotWidth(header.Vectors);
    return count != table && !(count < table && lastNamed == table);
}

std::string FramePorts(const THeader& header, const TOutputPins& pins) {
    std::string ports;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (HasPort(header, letter) && (letter <= 'B' || pins.AnyOf(letter)))
            ports += letter;
    }
    return ports;
}

TLines BuildSourceFrame(const THeader& header, const std::optional<TAvr>& type,
                        const TFrameOptions& options) {
    return WriteAvrasmFrame(PlanFrame(header, type, options));
}

TOutputPins PinsTheHeaderNames(const THeader& header, const TOutputPins& pins) {
    TOutputPins named;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        for (std::uint8_t pin = 0; pin < 8; ++pin)
            named.Of(letter)[pin] = pins.Of(letter)[pin] && HasPin(header, letter, pin);
    }
    return named;
}

std::string LinesToCrLfText(const TLines& lines) {
    return FileTextOf(lines, "\r\n");
}

} // namespace quorvane
