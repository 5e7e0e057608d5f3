// The settings of a frame: what the window's controls, or the command-line tool's options, say
// at the moment the frame is written. Together with a header's facts and the type, they are all
// that the frame is made from.
#pragma once

#include "device/PortTable.h"
#include "device/RegisterFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The output boxes of one port: pin n is box n.
using TPinChecks = std::array<bool, 8>;

// The output pins asked for, by port letter 'A' to 'Z'. The window has boxes for ports A and B;
// the command-line tool takes any letter.
class TOutputPins {
public:
    TPinChecks& Of(TPortLetter letter) { return ports_[letter.Index()]; }
    const TPinChecks& Of(TPortLetter letter) const { return ports_[letter.Index()]; }
    // Whether any pin of the port is asked for.
    bool AnyOf(TPortLetter letter) const;

    bool operator==(const TOutputPins&) const = default;

private:
    std::array<TPinChecks, 26> ports_{};
};

// Where the frame's vector table comes from. By default a type in the type table takes the
// table's and any other device the header's own; either may be forced.
enum class TVectorSource { Default, Table, Header };

// The assembler whose syntax the frame is written in: Atmel's (avrasm2, avra) or GNU's (avr-gcc
// and avr-as, as a ".S" file).
enum class TSyntax { Avrasm, Gnu };

// A USART at a baud rate, 8N1 with its transmitter and receiver on; without a unit the first
// that the device has.
struct TUsartSetting {
    std::optional<unsigned> Unit;
    std::uint32_t Baud = 9600;

    bool operator==(const TUsartSetting&) const = default;
};

// The init routines asked for, each written into the frame after the ports' set-up.
struct TInitSettings {
    // The CPU clock in Hz: a constant of the frame, from which the other routines compute.
    std::optional<std::uint32_t> ClockHz;
    bool WatchdogOff = false; // turn the watchdog off at reset
    std::optional<TUsartSetting> Usart;
    std::optional<std::uint32_t> TickHz;      // a periodic interrupt at this rate
    std::optional<std::uint32_t> ClockDivide; // a classic part's clock divided at run time

    bool operator==(const TInitSettings&) const = default;
};

// A record made without values holds what the window's controls show when it opens; the
// command-line tool starts from the same.
struct TFrameOptions {
    std::string RegisterName = "rmp";
    std::string Register = "R16";
    bool UsesInterrupts = true;
    TVectorSource Vectors = TVectorSource::Default;
    TOutputPins OutputPins;
    TSyntax Syntax = TSyntax::Avrasm;
    TInitSettings Init;
};

// Whether `text` may name the multipurpose register in a ".DEF" line: an assembler symbol (a
// letter or "_", then letters, digits and "_") that is not a register's own name (R0 to R31, X,
// Y, Z and their halves XL to ZH, in either case).
bool IsRegisterName(std::string_view text);

} // namespace quorvane
