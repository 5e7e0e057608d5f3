#include "generate/FrameNotes.h"

#include "generate/SourceFrame.h"

#include <algorithm>

namespace quorvane {

namespace {

// The device as the notes name it; a header without a device line names none.
std::string DeviceOf(const THeader& header) {
    return header.DeviceName.empty() ? "the device of " + header.FileName : header.DeviceName;
}

std::string HeaderCount(const THeaderVectors& vectors) {
    return "its header has " + std::to_string(HeaderVectorCount(vectors)) +
           "; --vectors header uses them";
}

const std::string Placeholders =
    "the frame has " + std::to_string(PlaceholderVectorCount) + " placeholder vectors";

// Why the device has no port `letter` for the frame: a classic port whose pins the header names
// without a direction register is output-only, as the ATmega103's port C.
std::string NoPortReason(const THeader& header, char letter) {
    const std::string port(1, letter);
    const TPortNames* names = PortNamesOf(header, letter);
    bool pinsNamed = false;
    for (std::uint8_t pin = 0; pin < 8; ++pin)
        pinsNamed = pinsNamed || PinExists(header.Ports, letter, pin);
    if (CoreOf(header) == TCore::Classic && letter > 'B' && pinsNamed && names != nullptr &&
        !names->HasDdrRegister)
        return "'s port " + port + " is output-only, without a DDR" + port;
    return " has no port " + port;
}

// Why the device's port `letter` lacks a pin: on a classic core the header's port table does not
// hold it; on AVR8X and XMEGA the pins that the port has are named.
std::string NoPinReason(const THeader& header, char letter) {
    const TCore core = CoreOf(header);
    if (core == TCore::Classic)
        return " in its header's port table";
    if (core == TCore::Xmega && letter == 'R')
        return " (XMEGA's port R has pins 0 and 1)";
    std::string pins;
    for (std::uint8_t pin = 0; pin < 8; ++pin) {
        if (HasPin(header, letter, pin))
            pins += (pins.empty() ? "" : ", ") + std::to_string(pin);
    }
    return " (its header's event system names port " + std::string(1, letter) + "'s pins " + pins +
           ")";
}

std::uint32_t TableCount(const TAvr& type) {
    return static_cast<std::uint32_t>(std::max(type.IntVectors, 0));
}

// The vector equates past the end of the header's INT_VECTORS_SIZE, which the header's table has
// no slot for.
TNotes PastSizeNotes(const THeader& header) {
    const THeaderVectors& vectors = header.Vectors;
    if (!vectors.IntVectorsSize)
        return {};
    const std::uint32_t end = *vectors.IntVectorsSize;
    TNotes notes;
    for (const TVectorEquate& equate : vectors.Equates) {
        if (equate.Value >= end)
            notes.push_back(header.FileName + " names " + equate.Name + " at address " +
                            std::to_string(equate.Value) + ", past its INT_VECTORS_SIZE of " +
                            std::to_string(*vectors.IntVectorsSize) +
                            ": the frame's vector table has no slot for it");
    }
    return notes;
}

} // namespace

std::vector<std::string> VectorNotes(const THeader& header, const std::optional<TAvr>& type,
                                     const TFrameOptions& options) {
    const THeaderVectors& vectors = header.Vectors;
    if (!options.UsesInterrupts)
        return {}; // no vector table in the frame
    if (FrameUsesHeaderVectors(header, type, options)) {
        TNotes notes;
        if (type && options.Vectors == TVectorSource::Default)
            notes.push_back(DeviceOf(header) + " is in the type table with " +
                            std::to_string(TableCount(*type)) + " vectors, and its header names " +
                            std::to_string(HeaderVectorCount(vectors)) +
                            ": the frame has the header's; --vectors table gives the table's");
        for (const std::string& note : PastSizeNotes(header))
            notes.push_back(note);
        return notes;
    }
    if (options.Vectors == TVectorSource::Header) {
        return {header.FileName + " names no vectors: " +
                (type ? "the frame's vector table comes from the type table, as with --vectors "
                        "table"
                      : Placeholders)};
    }
    if (!type) {
        const std::string start = DeviceOf(header) + " is not in the type table: ";
        if (vectors.Count == 0)
            return {start + "its header names no vectors, so " + Placeholders};
        return {start + Placeholders + ", as --vectors table asks; " + HeaderCount(vectors)};
    }
    if (!HeaderDisagreesWithTable(header, *type))
        return {};
    const std::string table = std::to_string(TableCount(*type));
    return {DeviceOf(header) + " is in the type table with " + table + " vectors: the frame has " +
            table + "; " + HeaderCount(vectors)};
}

std::vector<std::string> PinNotes(const THeader& header, const TOutputPins& pins) {
    std::vector<std::string> notes;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string port(1, letter);
        if (pins.AnyOf(letter) && !HasPort(header, letter)) {
            notes.push_back(DeviceOf(header) + NoPortReason(header, letter) +
                            ": the frame sets no direction for its pins");
            continue;
        }
        for (std::uint8_t pin = 0; pin < 8; ++pin) {
            if (pins.Of(letter)[pin] && !HasPin(header, letter, pin))
                notes.push_back(DeviceOf(header) + " has no pin " + port + std::to_string(pin) +
                                NoPinReason(header, letter) +
                                ": the frame sets no direction for it");
        }
    }
    return notes;
}

std::vector<std::string> RegisterNotes(const TFrameOptions& options) {
    // "R0" to "R15" in either case, the low registers.
    const std::string& reg = options.Register;
    const bool numbered =
        reg.size() >= 2 && reg.size() <= 3 && (reg[0] == 'R' || reg[0] == 'r') &&
        std::all_of(reg.begin() + 1, reg.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!numbered || std::stoi(reg.substr(1)) >= 16)
        return {};
    return {"the frame loads " + options.RegisterName + " with ldi, which takes R16 to R31, not " +
            reg + ": avra refuses those lines"};
}

TNotes FrameNotes(const THeader& header, const std::optional<TAvr>& type,
                  const TFrameOptions& options) {
    TNotes notes = VectorNotes(header, type, options);
    for (TNotes part : {PinNotes(header, options.OutputPins), RegisterNotes(options)})
        notes.insert(notes.end(), part.begin(), part.end());
    return notes;
}

std::vector<std::string> StandardInputNotes(const THeader& header, const std::string& source) {
    if (FindAvrType(header.DeviceName))
        return {};
    return {source + " names " + header.DeviceName +
            ", which is not in the type table: the frame includes \"" + header.FileName +
            "\"; write that header's own file name into its .INCLUDE line"};
}

} // namespace quorvane
