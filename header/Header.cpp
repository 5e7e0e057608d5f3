#include "header/Header.h"

#include "header/VectorEquate.h"

#include <algorithm>
#include <string_view>

namespace quorvane {

TCore CoreOf(const THeader& header) {
    if (!header.Registers.CPU_SPL)
        return TCore::Classic;
    return header.Registers.SLEEP_CTRL ? TCore::Xmega : TCore::Avr8x;
}

const TPortEquates* PortEquatesOf(const THeader& header, char letter) {
    if (letter < 'A' || letter > 'Z')
        return nullptr;
    return &header.PortNames[static_cast<std::size_t>(letter - 'A')];
}

namespace {

// A classic port past B: its DDR<x>, and a pin of it named in the port table or by its direction
// bit (old headers such as the ATtiny28's name port D's pins PD0, not PORTD0).
bool HasClassicPortPastB(const THeader& header, const TPortEquates& names, char letter) {
    return names.HasDdrRegister &&
           (PortExists(header.Ports, letter) || names.DdNames.any() || names.DdrNames.any());
}

} // namespace

std::optional<std::uint32_t> SramStartAddress(const THeader& header) {
    if (header.SramStartNamesInternal)
        return header.InternalSramStart;
    if (!header.SramStart)
        return std::nullopt;
    // One word, after blanks, before blanks and a comment.
    std::string_view text = *header.SramStart;
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    const std::size_t end = std::min(text.find_first_of(" \t;/"), text.size());
    const std::string_view word = text.substr(0, end);
    const std::string_view rest = text.substr(end);
    const std::size_t after = rest.find_first_not_of(" \t");
    if (after != std::string_view::npos && rest[after] != ';' && rest[after] != '/')
        return std::nullopt;
    return WholeValueOf(word);
}

bool HasPort(const THeader& header, char letter) {
    const TPortEquates* names = PortEquatesOf(header, letter);
    if (CoreOf(header) != TCore::Classic)
        return names != nullptr && names->HasDirRegister;
    if (letter <= 'B' || names == nullptr)
        return PortExists(header.Ports, letter);
    return HasClassicPortPastB(header, *names, letter);
}

bool HasPin(const THeader& header, char letter, std::uint8_t pin) {
    if (pin >= 8 || !HasPort(header, letter))
        return false;
    const TPortEquates* names = PortEquatesOf(header, letter);
    if (const TCore core = CoreOf(header); core != TCore::Classic) {
        // Port R is XMEGA's two-pin port (PR0 and PR1, the crystal's pins), on every device.
        if (core == TCore::Xmega && letter == 'R')
            return pin < 2;
        return names->EventPins.none() || names->EventPins.test(pin);
    }
    if (letter <= 'B' || names == nullptr)
        return PinExists(header.Ports, letter, pin);
    return PinExists(header.Ports, letter, pin) || names->DdNames.test(pin) ||
           names->DdrNames.test(pin);
}

} // namespace quorvane
