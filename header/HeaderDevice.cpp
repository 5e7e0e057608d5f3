#include "header/HeaderDevice.h"

#include "device/AvrdudePart.h"
#include "device/GnuToolchain.h"
#include "device/Text.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quorvane {

namespace {

// The reduced core's 16 registers and its own lds and sts, which the header does not tell from
// the classic core: ATtiny4 to 40 and 102 and 104.
bool HasReducedCore(std::string_view name) {
    constexpr std::array<std::string_view, 10> reduced = {
        "ATTINY4",  "ATTINY5",   "ATTINY9",    "ATTINY10",  "ATTINY20",
        "ATTINY40", "ATTINY102", "ATTINY102F", "ATTINY104", "ATTINY104F"};
    return std::find(reduced.begin(), reduced.end(), name) != reduced.end();
}

TDeviceVectors VectorsOf(const THeaderVectors& vectors) {
    TDeviceVectors device;
    device.Width = VectorSlotWidth(vectors);
    device.Count = HeaderVectorCount(vectors);
    device.LargestAddress = vectors.Largest;
    device.End = vectors.IntVectorsSize;
    device.Names.reserve(vectors.Equates.size());
    for (const TVectorEquate& equate : vectors.Equates)
        device.Names.push_back({equate.Name, equate.Value, equate.Comment});
    return device;
}

// A classic header's SRAM_START value is repeated as it stands; a pack header's SRAM_START
// symbol is named.
std::optional<TDeviceSram> SramOf(const THeader& h, TCore core) {
    TDeviceSram sram;
    if (core == TCore::Classic && h.SramStart)
        sram.StartText = *h.SramStart;
    else if (!h.Registers.SRAM_START)
        return std::nullopt; // the assembler refuses a data segment for a device without SRAM
    sram.Start = SramStartAddress(h);
    return sram;
}

// The stack set-up needs the low register; the high byte goes with both.
std::optional<TStackPointer> StackOf(const THeader& h, TCore core) {
    if (core != TCore::Classic)
        return TStackPointer{"CPU_SPL", h.Registers.CPU_SPH ? "CPU_SPH" : ""};
    if (h.HasSPL)
        return TStackPointer{"SPL", h.HasSPH ? "SPH" : ""};
    // The 8-bit SP of a part with at most 256 bytes of data space; without SRAM there is a
    // hardware stack alone.
    if (h.HasSP && (h.SramStart || h.Registers.SRAM_START))
        return TStackPointer{"SP", ""};
    return std::nullopt;
}

TSleepControl SleepOf(const THeader& h, TCore core) {
    switch (core) {
    case TCore::Avr8x:
        return {{TStore::Sts, "SLPCTRL_CTRLA"}, "SLPCTRL_SEN_bm"};
    case TCore::Xmega:
        return {{TStore::Sts, "SLEEP_CTRL"}, "SLEEP_SEN_bm"};
    case TCore::Classic:
    case TCore::Reduced:
        break;
    }
    // The register that holds SE: SMCR on the newer parts, MCUCS on the ATtiny28, MCUR on the
    // AT94K.
    const TRegisterNames& r = h.Registers;
    const char* holder = r.SMCR    ? "SMCR"
                         : r.MCUCR ? "MCUCR"
                         : r.MCUCS ? "MCUCS"
                         : r.MCUR  ? "MCUR"
                                   : "MCUCR";
    return {{TStore::Out, holder}, "1<<SE"};
}

// P<x>CR, the port control register that holds a port's direction bits where it has no DDR<x>.
TRegisterWrite ControlRegisterWrite(const TPortEquates& names, char letter) {
    std::string name = "P";
    name += letter;
    name += "CR";
    const bool extended = names.ControlAddress && *names.ControlAddress > 0x3F;
    return {extended ? TStore::Sts : TStore::Out, name};
}

// The register that takes the direction value: DDRx, by "sts" where it lies past the I/O
// space; on AVR8X the virtual port, which is in the I/O space; on XMEGA the port itself, since
// which virtual port maps which port is set at run time.
TRegisterWrite DirectionOf(const THeader& h, TCore core, char letter) {
    const std::string port(1, letter);
    switch (core) {
    case TCore::Avr8x:
        return {TStore::Out, "VPORT" + port + "_DIR"};
    case TCore::Xmega:
        return {TStore::Sts, "PORT" + port + "_DIR"};
    case TCore::Classic:
    case TCore::Reduced:
        break;
    }
    const TPortEquates* names = PortEquatesOf(h, letter);
    // Without a DDR<x>, the port control register that holds the direction bits.
    if (!names->HasDdrRegister && names->HasControlRegister)
        return ControlRegisterWrite(*names, letter);
    const bool extended = names->DdrAddress && *names->DdrAddress > 0x3F;
    return {extended ? TStore::Sts : TStore::Out, "DDR" + port};
}

// The direction bit's name as the header gives it: "DDB0", or "DDRB0" in newer headers; none
// where the header names neither, and always on AVR8X and XMEGA.
std::string DirectionBitOf(const TPortEquates* names, bool classic, char letter, std::size_t pin) {
    const std::string digit(1, static_cast<char>('0' + pin));
    if (classic && names != nullptr && names->DdNames.test(pin))
        return "DD" + std::string(1, letter) + digit;
    if (classic && names != nullptr && names->DdrNames.test(pin))
        return "DDR" + std::string(1, letter) + digit;
    return {};
}

// A classic port past B whose pins the header names without a direction register is
// output-only, as the ATmega103's port C.
bool IsOutputOnly(const THeader& h, char letter) {
    const TPortEquates* names = PortEquatesOf(h, letter);
    bool pinsNamed = false;
    for (std::uint8_t pin = 0; pin < 8; ++pin)
        pinsNamed = pinsNamed || PinExists(h.Ports, letter, pin);
    return CoreOf(h) == TCore::Classic && letter > 'B' && pinsNamed && names != nullptr &&
           !names->HasDdrRegister;
}

std::vector<TDevicePort> PortsOf(const THeader& h, TCore core) {
    std::vector<TDevicePort> ports;
    const bool classic = HasClassicIo(core);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        TDevicePort port;
        port.Letter = letter;
        if (HasPort(h, letter)) {
            port.Direction = DirectionOf(h, core, letter);
            const TPortEquates* names = PortEquatesOf(h, letter);
            port.DirectionAddress = names->DdrAddress;
            for (std::uint8_t pin = 0; pin < 8; ++pin) {
                port.Pins.set(pin, HasPin(h, letter, pin));
                port.DirectionBits[pin] = DirectionBitOf(names, classic, letter, pin);
            }
        } else if (const TPortEquates* names = PortEquatesOf(h, letter);
                   classic && names->HasControlRegister && names->DdNames.any()) {
            // The direction bits in the port's control register: the ATtiny28's PACR holds DDA0,
            // DDA1 and DDA3.
            port.Direction = ControlRegisterWrite(*names, letter);
            port.DirectionAddress = names->ControlAddress;
            for (std::uint8_t pin = 0; pin < 8; ++pin) {
                port.Pins.set(pin, names->DdNames.test(pin));
                port.DirectionBits[pin] = DirectionBitOf(names, classic, letter, pin);
            }
        } else if (IsOutputOnly(h, letter)) {
            for (std::uint8_t pin = 0; pin < 8; ++pin)
                port.Pins.set(pin, PinExists(h.Ports, letter, pin));
        } else if (classic && names->HasPinRegister && !names->HasDdrRegister) {
            port.InputOnly = true; // PIN<x> alone, as the ATtiny28's port B
        } else {
            continue;
        }
        ports.push_back(std::move(port));
    }
    return ports;
}

// The direction bit names of the header that avr-libc's io header of the device lacks.
std::vector<std::string> BitsAvrLibcLacks(const std::vector<TDevicePort>& ports,
                                          const std::string& mmcu) {
    std::vector<std::string> bits;
    for (const TDevicePort& port : ports) {
        for (const std::string& bit : port.DirectionBits) {
            if (!bit.empty() && !AvrLibcNamesBit(mmcu, bit))
                bits.push_back(bit);
        }
    }
    return bits;
}

} // namespace

TDevice DeviceOf(const THeader& header) {
    TDevice device;
    device.Name = header.DeviceName;
    device.DisplayName = header.DeviceName;
    device.Type = FindAvrType(header.DeviceName);
    const std::string lower = LowerAscii(header.DeviceName);
    if (GccKnowsDevice(lower))
        device.Mmcu = lower;
    device.AvrdudePart = AvrdudePartOf(header.DeviceName).value_or("");
    device.AvrLibcKnows = AvrLibcHasDevice(lower);
    const TCore core = CoreOf(header);
    device.Core =
        core == TCore::Classic && HasReducedCore(header.DeviceName) ? TCore::Reduced : core;
    device.Vectors = VectorsOf(header.Vectors);
    device.Sram = SramOf(header, core);
    device.Stack = StackOf(header, core);
    device.Sleep = SleepOf(header, device.Core);
    device.Ports = PortsOf(header, device.Core);
    if (device.AvrLibcKnows)
        device.BitsWithoutAvrLibcName = BitsAvrLibcLacks(device.Ports, lower);
    device.Symbols = header.InitSymbols;
    device.Source = TFactSource::HeaderFile;
    device.HeaderFileName = header.FileName;
    return device;
}

} // namespace quorvane
