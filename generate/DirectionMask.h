// The data-direction value that the frame loads for one port, built from its eight output
// boxes: "0", or the checked pins' terms joined by "|" in ascending pin order. Each term names
// the pin's direction bit as the device's source does: "(1<<DDB0)", or "(1<<DDRB0)" in newer
// headers, or, where the source names neither (and always on AVR8X and XMEGA), the bit number
// "(1<<0)".
#pragma once

#include "device/Device.h"
#include "generate/Settings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {

// The term of one output pin: its direction bit's name, or none where the bit number stands.
struct TDirectionTerm {
    std::uint8_t Pin = 0;
    std::string BitName; // "DDB0", "DDRB0", or empty

    bool operator==(const TDirectionTerm&) const = default;
};

// The terms of the checked pins, in ascending pin order.
std::vector<TDirectionTerm> DirectionTermsOf(const TDevicePort& port, const TPinChecks& checked);

// The value text: "0", or "(1<<NAME)" terms joined by "|"; a name among `numbered` is written
// as its bit number.
std::string JoinDirectionTerms(const std::vector<TDirectionTerm>& terms,
                               const std::vector<std::string>& numbered = {});

std::string BuildDirMask(const TDevice& device, char letter, const TPinChecks& checked);

} // namespace quorvane
