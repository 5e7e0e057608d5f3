#include "header/Header.h"

namespace quorvane {

TCore CoreOf(const THeader& header) {
    if (!header.Registers.CPU_SPL)
        return TCore::Classic;
    return header.Registers.SLEEP_CTRL ? TCore::Xmega : TCore::Avr8x;
}

const TPortNames* PortNamesOf(const THeader& header, char letter) {
    if (letter < 'A' || letter > 'Z')
        return nullptr;
    return &header.PortNames[static_cast<std::size_t>(letter - 'A')];
}

namespace {

// A classic port past B: its DDR<x>, and a pin of it named in the port table or by its direction
// bit (old headers such as the ATtiny28's name port D's pins PD0, not PORTD0).
bool HasClassicPortPastB(const THeader& header, const TPortNames& names, char letter) {
    return names.HasDdrRegister &&
           (PortExists(header.Ports, letter) || names.DdNames.any() || names.DdrNames.any());
}

} // namespace

bool HasPort(const THeader& header, char letter) {
    const TPortNames* names = PortNamesOf(header, letter);
    if (CoreOf(header) != TCore::Classic)
        return names != nullptr && names->HasDirRegister;
    if (letter <= 'B' || names == nullptr)
        return PortExists(header.Ports, letter);
    return HasClassicPortPastB(header, *names, letter);
}

bool HasPin(const THeader& header, char letter, std::uint8_t pin) {
    if (pin >= 8 || !HasPort(header, letter))
        return false;
    const TPortNames* names = PortNamesOf(header, letter);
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
