#include "generate/FrameNotes.h"

#include "generate/SourceFrame.h"

#include <algorithm>

namespace quorvane {

namespace {

// "; --vectors header uses them", where the program has a means to ask for it.
std::string Remedy(const std::string& means, const char* does) {
    return means.empty() ? std::string() : "; " + means + " " + does;
}

std::string HeaderCount(const TDeviceVectors& vectors, const TNoteWords& words) {
    return "its header has " + std::to_string(vectors.Count) +
           Remedy(words.HeaderVectors, "uses them");
}

const std::string Placeholders =
    "the frame has " + std::to_string(PlaceholderVectorCount) + " placeholder vectors";

// Why the frame cannot set port `letter`: a port without a direction register has pins of a
// fixed way, as the ATmega103's port C (output) and the ATtiny28's port B (input).
std::string NoPortReason(const TDevice& device, char letter) {
    const std::string port(1, letter);
    if (const TDevicePort* found = FindPort(device, letter); found != nullptr) {
        if (found->InputOnly)
            return "'s port " + port + " is input only, without a direction register";
        return "'s port " + port + " is output-only, without a DDR" + port;
    }
    return " has no port " + port;
}

// Why the device's port `letter` lacks a pin: on a classic core its source does not name it; on
// AVR8X and XMEGA the pins that the port has are named.
std::string NoPinReason(const TDevice& device, char letter) {
    if (HasClassicIo(device.Core))
        return device.Source == TFactSource::AvrLibc ? " in avr-libc"
                                                     : " in its header's port table";
    if (device.Core == TCore::Xmega && letter == 'R')
        return " (XMEGA's port R has pins 0 and 1)";
    std::string pins;
    for (std::uint8_t pin = 0; pin < 8; ++pin) {
        if (HasSettablePin(device, letter, pin))
            pins += (pins.empty() ? "" : ", ") + std::to_string(pin);
    }
    return " (its header's event system names port " + std::string(1, letter) + "'s pins " + pins +
           ")";
}

std::uint32_t TableCount(const TTypeRow& type) {
    return static_cast<std::uint32_t>(std::max(type.IntVectors, 0));
}

// The vectors named past the end of the source's table, which the table has no slot for.
TNotes PastSizeNotes(const TDevice& device) {
    const TDeviceVectors& vectors = device.Vectors;
    if (!vectors.End)
        return {};
    const std::uint32_t end = *vectors.End;
    const bool header = device.Source == TFactSource::HeaderFile;
    TNotes notes;
    for (const TVectorName& vector : vectors.Names) {
        if (vector.Address < end)
            continue;
        if (header)
            notes.push_back(device.HeaderFileName + " names " + vector.Name + " at address " +
                            std::to_string(vector.Address) + ", past its INT_VECTORS_SIZE of " +
                            std::to_string(end) + ": the frame's vector table has no slot for it");
        else
            notes.push_back("avr-libc names " + vector.Name + " at address " +
                            std::to_string(vector.Address) +
                            ", past the end of its vector table at " + std::to_string(end) +
                            ": the frame's vector table has no slot for it");
    }
    return notes;
}

} // namespace

std::vector<std::string> VectorNotes(const TDevice& device, const TFrameOptions& options,
                                     const TNoteWords& words) {
    const TDeviceVectors& vectors = device.Vectors;
    const std::optional<TTypeRow>& type = device.Type;
    if (!options.UsesInterrupts)
        return {}; // no vector table in the frame
    if (FrameUsesHeaderVectors(device, options)) {
        TNotes notes;
        if (type && options.Vectors == TVectorSource::Default)
            notes.push_back(DeviceCalled(device) + " is in the type table with " +
                            std::to_string(TableCount(*type)) + " vectors, and its header names " +
                            std::to_string(vectors.Count) + ": the frame has the header's" +
                            Remedy(words.TableVectors, "gives the table's"));
        for (const std::string& note : PastSizeNotes(device))
            notes.push_back(note);
        return notes;
    }
    if (options.Vectors == TVectorSource::Header) {
        return {device.HeaderFileName + " names no vectors: " +
                (type ? "the frame's vector table comes from the type table" +
                            (words.TableVectors.empty() ? "" : ", as with " + words.TableVectors)
                      : Placeholders)};
    }
    if (!type) {
        const std::string start = DeviceCalled(device) + " is not in the type table: ";
        if (vectors.Names.empty())
            return {start + "its header names no vectors, so " + Placeholders};
        const std::string asked =
            words.TableVectors.empty() ? "" : ", as " + words.TableVectors + " asks";
        return {start + Placeholders + asked + "; " + HeaderCount(vectors, words)};
    }
    if (!HeaderDisagreesWithTable(device, *type))
        return {};
    const std::string table = std::to_string(TableCount(*type));
    return {DeviceCalled(device) + " is in the type table with " + table +
            " vectors: the frame has " + table + "; " + HeaderCount(vectors, words)};
}

std::vector<std::string> PinNotes(const TDevice& device, const TOutputPins& pins) {
    std::vector<std::string> notes;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string port(1, letter);
        if (pins.AnyOf(letter) && !HasSettablePort(device, letter)) {
            notes.push_back(DeviceCalled(device) + NoPortReason(device, letter) +
                            ": the frame sets no direction for its pins");
            continue;
        }
        for (std::uint8_t pin = 0; pin < 8; ++pin) {
            if (pins.Of(letter)[pin] && !HasSettablePin(device, letter, pin))
                notes.push_back(DeviceCalled(device) + " has no pin " + port + std::to_string(pin) +
                                NoPinReason(device, letter) +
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

TNotes FrameNotes(const TDevice& device, const TFrameOptions& options, const TNoteWords& words) {
    TNotes notes = VectorNotes(device, options, words);
    for (TNotes part : {PinNotes(device, options.OutputPins), RegisterNotes(options)})
        notes.insert(notes.end(), part.begin(), part.end());
    return notes;
}

std::vector<std::string> StandardInputNotes(const TDevice& device, const std::string& source) {
    if (device.Type)
        return {};
    return {source + " names " + device.Name +
            ", which is not in the type table: the frame includes \"" + device.HeaderFileName +
            "\"; write that header's own file name into its .INCLUDE line"};
}

} // namespace quorvane
