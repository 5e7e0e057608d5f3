#include "avrlibc/AvrLibcPorts.h"

#include "avrlibc/DeviceRegisters.h"

namespace quorvane {

namespace {

std::string PinName(std::string_view head, char letter, std::size_t pin) {
    return std::string(head) + letter + static_cast<char>('0' + pin);
}

// DDxn where avr-libc names it ("DDB0"), else DDRxn ("DDRB0"), else none: the frame then writes
// the bit's number.
std::string DirectionBitOf(const TMacroTable& macros, char letter, std::size_t pin) {
    for (const std::string_view head : {"DD", "DDR"}) {
        std::string name = PinName(head, letter, pin);
        if (macros.Defines(name))
            return name;
    }
    return {};
}

std::optional<TDevicePort> ClassicPortOf(const TMacroTable& macros, char letter) {
    const std::string x(1, letter);
    const std::optional<TRegister> ddr = FindRegister(macros, "DDR" + x);
    const bool hasPort = FindRegister(macros, "PORT" + x).has_value();
    const bool hasPin = FindRegister(macros, "PIN" + x).has_value();
    if (!ddr && !hasPort && !hasPin)
        return std::nullopt;
    TDevicePort port;
    port.Letter = letter;
    if (ddr) {
        port.Direction = TRegisterWrite{StoreOf(*ddr), ddr->Name};
        port.DirectionAddress = HeaderAddressOf(*ddr);
    } else {
        port.InputOnly = !hasPort; // pins that can only be read: PINx alone
    }
    for (std::size_t pin = 0; pin < 8; ++pin) {
        const std::string directionBit = DirectionBitOf(macros, letter, pin);
        port.Pins.set(pin, !directionBit.empty() || macros.Defines(PinName("PORT", letter, pin)) ||
                               macros.Defines(PinName("PIN", letter, pin)));
        // Without DDRx the bits name another register's (the ATtiny28's PACR): the frame has
        // no direction to write.
        if (ddr)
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
