#include "avrlibc/AvrLibcPorts.h"

#include "avrlibc/DeviceRegisters.h"
#include "avrlibc/MacroValue.h"

namespace quorvane {

namespace {

std::string PinName(std::string_view head, char letter, std::size_t pin) {
    return std::string(head) + letter + static_cast<char>('0' + pin);
}

// Whether avr-libc names the pin's bit `head`+x+n, as its number: "PORTF0" that names an
// undefined "PF0" (the AT43USB355's) names no bit.
bool NamesBit(const TMacroTable& macros, std::string_view head, char letter, std::size_t pin) {
    return MacroValue(macros, PinName(head, letter, pin)) == static_cast<std::int64_t>(pin);
}

// DDxn where avr-libc names it ("DDB0"), else DDRxn ("DDRB0"), else none: the frame then writes
// the bit's number.
std::string DirectionBitOf(const TMacroTable& macros, char letter, std::size_t pin) {
    for (const std::string_view head : {"DD", "DDR"}) {
        if (NamesBit(macros, head, letter, pin))
            return PinName(head, letter, pin);
    }
    return {};
}

// The register that takes the port's direction bits: DDRx, or, where there is none, the port
// control register PxCR that holds them (the ATtiny28's PACR holds DDA0, DDA1 and DDA3).
std::optional<TRegister> DirectionRegisterOf(const TMacroTable& macros, char letter) {
    const std::string x(1, letter);
    if (std::optional<TRegister> ddr = FindRegister(macros, "DDR" + x))
        return ddr;
    std::optional<TRegister> control = FindRegister(macros, "P" + x + "CR");
    for (std::size_t pin = 0; control && pin < 8; ++pin) {
        if (NamesBit(macros, "DD", letter, pin))
            return control;
    }
    return std::nullopt;
}

std::optional<TDevicePort> ClassicPortOf(const TMacroTable& macros, char letter) {
    const std::string x(1, letter);
    const std::optional<TRegister> direction = DirectionRegisterOf(macros, letter);
    const bool hasPort = FindRegister(macros, "PORT" + x).has_value();
    const bool hasPin = FindRegister(macros, "PIN" + x).has_value();
    if (!direction && !hasPort && !hasPin)
        return std::nullopt;
    TDevicePort port;
    port.Letter = letter;
    if (direction) {
        port.Direction = TRegisterWrite{StoreOf(*direction), direction->Name};
        port.DirectionAddress = HeaderAddressOf(*direction);
    } else {
        port.InputOnly = !hasPort; // pins that can only be read: PINx alone
    }
    for (std::size_t pin = 0; pin < 8; ++pin) {
        const std::string directionBit = DirectionBitOf(macros, letter, pin);
        // A pin that only PINxn names can only be read (the ATtiny15's PB5, the reset pin):
        // the frame sets no direction for it.
        // A port control register's pins are those of its direction bits: the ATtiny28's PA2
        // has PORTA2 but no DDA2.
        const bool controlled = direction && direction->Name != "DDR" + x;
        const bool driven =
            !directionBit.empty() || (!controlled && NamesBit(macros, "PORT", letter, pin));
        port.Pins.set(pin, driven || (!direction && NamesBit(macros, "PIN", letter, pin)));
        if (direction)
            port.DirectionBits[pin] = directionBit;
    }
    return port;
}

std::optional<TDevicePort> NewerPortOf(const TMacroTable& macros, char letter, TCore core) {
    const std::string x(1, letter);
    const std::optional<TRegister> dir = FindRegister(macros, "PORT" + x + "_DIR");
    if (!dir)
        return std::nullopt;
    TDevicePort port;
    port.Letter = letter;
    if (core == TCore::Avr8x) {
        const std::optional<TRegister> virtualDir = FindRegister(macros, "VPORT" + x + "_DIR");
        if (!virtualDir)
            return std::nullopt;
        port.Direction = TRegisterWrite{StoreOf(*virtualDir), virtualDir->Name};
        port.DirectionAddress = HeaderAddressOf(*virtualDir);
    } else {
        port.Direction = TRegisterWrite{TStore::Sts, dir->Name};
        port.DirectionAddress = HeaderAddressOf(*dir);
    }
    // XMEGA's port R has the two pins of the crystal on every device.
    port.Pins = core == TCore::Xmega && letter == 'R' ? 0b11 : 0xFF;
    return port;
}

} // namespace

std::vector<TDevicePort> PortsOf(const TMacroTable& macros, TCore core) {
    std::vector<TDevicePort> ports;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::optional<TDevicePort> port =
            HasClassicIo(core) ? ClassicPortOf(macros, letter) : NewerPortOf(macros, letter, core);
        if (port)
            ports.push_back(std::move(*port));
    }
    return ports;
}

} // namespace quorvane
