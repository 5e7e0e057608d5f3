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

bool HasPort(const THeader& header, char letter) {
    const TPortNames* names = PortNamesOf(header, letter);
    if (CoreOf(header) != TCore::Classic)
        return names != nullptr && names->HasDirRegister;
    const bool named = letter <= 'B' || (names != nullptr && names->HasDdrRegister);
    return named && PortExists(header.Ports, letter);
}

bool HasPin(const THeader& header, char letter, std::uint8_t pin) {
    if (CoreOf(header) == TCore::Classic)
        return PinExists(header.Ports, letter, pin);
    return pin < 8 && HasPort(header, letter);
}

} // namespace quorvane
