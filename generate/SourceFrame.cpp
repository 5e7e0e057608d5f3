#include "generate/SourceFrame.h"

#include "generate/Frame.h"

#include <algorithm>
#include <cstdint>

namespace quorvane {

bool FrameUsesHeaderVectors(const TDevice& device, const TFrameOptions& options) {
    if (!options.UsesInterrupts || device.Vectors.Names.empty())
        return false;
    switch (options.Vectors) {
    case TVectorSource::Header:
        return true;
    case TVectorSource::Table:
        return false;
    case TVectorSource::Default:
        break;
    }
    return !device.Type || HeaderDisagreesWithTable(device, *device.Type);
}

bool HeaderDisagreesWithTable(const TDevice& device, const TTypeRow& type) {
    // A type of another device says nothing of this device's source.
    const TDeviceVectors& vectors = device.Vectors;
    if (vectors.Names.empty() || device.Name != type.Name)
        return false;
    const auto table = static_cast<std::uint32_t>(std::max(type.IntVectors, 0));
    // Where a vector is named past a short INT_VECTORS_SIZE, a table that runs on to just that
    // vector fits the source too.
    const std::uint32_t lastNamed = vectors.LargestAddress / vectors.Width;
    return vectors.Count != table && !(vectors.Count < table && lastNamed == table);
}

std::string FramePorts(const TDevice& device, const TOutputPins& pins) {
    std::string ports;
    for (const TDevicePort& port : device.Ports) {
        if (port.Direction && (port.Letter <= 'B' || pins.AnyOf(port.Letter)))
            ports += port.Letter;
    }
    return ports;
}

TLines BuildSourceFrame(const TDevice& device, const TFrameOptions& options) {
    TFrameOptions avrasm = options;
    avrasm.Syntax = TSyntax::Avrasm;
    return MakeFrame(device, avrasm).Lines;
}

TOutputPins PinsTheDeviceHas(const TDevice& device, const TOutputPins& pins) {
    TOutputPins has;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        for (std::uint8_t pin = 0; pin < 8; ++pin)
            has.Of(letter)[pin] = pins.Of(letter)[pin] && HasSettablePin(device, letter, pin);
    }
    return has;
}

std::string LinesToCrLfText(const TLines& lines) {
    return FileTextOf(lines, "\r\n");
}

} // namespace quorvane
