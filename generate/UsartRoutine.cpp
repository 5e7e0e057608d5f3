#include "generate/UsartRoutine.h"

#include "generate/BaudRate.h"
#include "generate/InitSteps.h"
#include "generate/ModernUsart.h"

#include <cstdlib>
#include <optional>

namespace quorvane {

namespace {

using TOp = TInitStep::TOp;
using TKind = TInitDirective::TKind;

// The registers and bits of one USART, as the device names them; a bit that its header leaves
// unnamed is written by its number, the same on every classic USART.
struct TUsart {
    unsigned Unit = 0;
    TNamedRegister Data, Low, ControlB;
    std::optional<TNamedRegister> High, ControlA, ControlC;
    bool HighNibble = false; // UBRRHI of the second UART: its bits 4 to 7
    std::string U2x;         // empty where the USART has no double speed
    std::string Rxen, Txen, Ucsz0, Ucsz1,
        Ursel; // Ursel empty where UCSRC has an address of its own
    unsigned MaxDivisor = 4095;
};

// The spellings of a name of USART n: with its number, and for USART0 without one too.
std::vector<std::string> Spellings(unsigned unit, const std::string& head,
                                   const std::string& tail) {
    std::vector<std::string> names = {head + std::to_string(unit) + tail};
    if (unit == 0)
        names.push_back(head + tail);
    return names;
}

std::optional<TNamedRegister> Register(const TDevice& device,
                                       const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (const TDeviceSymbol* reg = FindRegister(device, name))
            return TNamedRegister{name, StoreOf(*reg)};
    }
    return std::nullopt;
}

std::string Bit(const TDevice& device, std::vector<std::string> names, const char* number) {
    for (const std::string& name : names) {
        if (FindBit(device, name) != nullptr)
            return name;
    }
    return number;
}

std::optional<std::uint32_t> AddressOf(const TDevice& device, const std::string& name) {
    const TDeviceSymbol* reg = FindRegister(device, name);
    return reg != nullptr ? reg->Value : std::nullopt;
}

std::optional<TUsart> FindUsart(const TDevice& device, unsigned unit) {
    TUsart usart;
    usart.Unit = unit;
    const auto data = Register(device, Spellings(unit, "UDR", ""));
    const auto controlB =
        Register(device, unit == 0 ? std::vector<std::string>{"UCSR0B", "UCSRB", "UCR"}
                                   : Spellings(unit, "UCSR", "B"));
    auto low = Register(device, Spellings(unit, "UBRR", "L"));
    if (!low)
        low = Register(device, Spellings(unit, "UBRR", ""));
    if (!data || !controlB || !low)
        return std::nullopt;
    usart.Data = *data;
    usart.ControlB = *controlB;
    usart.Low = *low;
    usart.High = Register(device, Spellings(unit, "UBRR", "H"));
    if (!usart.High && unit <= 1 && FindRegister(device, "UBRRHI") != nullptr) {
        usart.High = Register(device, {"UBRRHI"});
        usart.HighNibble = unit == 1;
    }
    if (!usart.High)
        usart.MaxDivisor = 255;
    usart.ControlA = Register(device, unit == 0 ? std::vector<std::string>{"UCSR0A", "UCSRA", "USR"}
                                                : Spellings(unit, "UCSR", "A"));
    usart.ControlC = Register(device, Spellings(unit, "UCSR", "C"));
    const std::string n = std::to_string(unit);
    usart.Rxen = Bit(device, {"RXEN" + n, "RXEN"}, "4");
    usart.Txen = Bit(device, {"TXEN" + n, "TXEN"}, "3");
    usart.Ucsz0 = Bit(device, {"UCSZ" + n + "0", "UCSZ0"}, "1");
    usart.Ucsz1 = Bit(device, {"UCSZ" + n + "1", "UCSZ1"}, "2");
    if (usart.ControlA) {
        for (const std::string& name : {"U2X" + n, std::string("U2X")}) {
            if (FindBit(device, name) != nullptr) {
                usart.U2x = name;
                break;
            }
        }
    }
    // UBRRH and UCSRC at one address: URSEL set selects UCSRC.
    if (usart.High && usart.ControlC && !usart.HighNibble &&
        AddressOf(device, usart.High->Name) == AddressOf(device, usart.ControlC->Name))
        usart.Ursel = Bit(device, {"URSEL" + n, "URSEL"}, "7");
    return usart;
}

} // namespace

std::vector<TInitDirective> ClassicDivisorLines(const std::string& u2x, std::uint32_t most) {
    std::vector<TInitDirective> lines = {
        {TKind::Equ, "baud_div16", "(cpu_clock+8*baud_rate)/(16*baud_rate)-1",
         "UBRR at 16 samples a bit, rounded"},
        {TKind::Equ, "baud_off16", "cpu_clock/(16*(baud_div16+1))-baud_rate", "its miss in baud"},
        {TKind::If, {}, "baud_off16 < 0", {}},
        {TKind::Equ, "baud_miss16", "-baud_off16", {}},
        {TKind::Else, {}, {}, {}},
        {TKind::Equ, "baud_miss16", "baud_off16", {}},
        {TKind::EndIf, {}, {}, {}}};
    if (u2x.empty()) {
        lines.insert(lines.end(), {{TKind::Equ, "baud_ubrr", "baud_div16", {}},
                                   {TKind::Equ, "baud_miss", "baud_miss16", {}}});
    } else {
        lines.insert(lines.end(),
                     {{TKind::Equ, "baud_div8", "(cpu_clock+4*baud_rate)/(8*baud_rate)-1",
                       "UBRR at 8 samples a bit (U2X), rounded"},
                      {TKind::Equ, "baud_off8", "cpu_clock/(8*(baud_div8+1))-baud_rate", {}},
                      {TKind::If, {}, "baud_off8 < 0", {}},
                      {TKind::Equ, "baud_miss8", "-baud_off8", {}},
                      {TKind::Else, {}, {}, {}},
                      {TKind::Equ, "baud_miss8", "baud_off8", {}},
                      {TKind::EndIf, {}, {}, {}},
                      {TKind::If, {}, "baud_miss8 < baud_miss16", "U2X where it misses by less"},
                      {TKind::Equ, "baud_ubrr", "baud_div8", {}},
                      {TKind::Equ, "baud_u2x", "1<<" + u2x, {}},
                      {TKind::Equ, "baud_miss", "baud_miss8", {}},
                      {TKind::Else, {}, {}, {}},
                      {TKind::Equ, "baud_ubrr", "baud_div16", {}},
                      {TKind::Equ, "baud_u2x", "0", {}},
                      {TKind::Equ, "baud_miss", "baud_miss16", {}},
                      {TKind::EndIf, {}, {}, {}}});
    }
    lines.insert(
        lines.end(),
        {{TKind::If, {}, "baud_miss*50 > baud_rate", {}},
         {TKind::Error, {}, "the USART misses baud_rate at cpu_clock by more than 2 %", {}},
         {TKind::EndIf, {}, {}, {}},
         {TKind::If, {}, "baud_ubrr > " + std::to_string(most), {}},
         {TKind::Error,
          {},
          "baud_rate is too slow for cpu_clock: the divisor passes " + std::to_string(most),
          {}},
         {TKind::EndIf, {}, {}, {}}});
    return lines;
}

namespace {

std::vector<TInitStep> ClassicSteps(const TUsart& usart) {
    const std::string name = "USART" + std::to_string(usart.Unit);
    std::vector<TInitStep> steps = {
        NoteStep("; " + name + ": 8N1, receiver and transmitter on, at baud_rate from cpu_clock")};
    // simavr and the part take the rate when UBRRL is written: the mode first, the divisor's
    // high byte before its low byte.
    if (!usart.U2x.empty()) {
        steps.push_back(LoadStep("baud_u2x", "double speed where it misses by less"));
        steps.push_back(StoreStep(*usart.ControlA));
    }
    if (usart.ControlC) {
        std::string frame = "(1<<" + usart.Ucsz1 + ")|(1<<" + usart.Ucsz0 + ")";
        if (!usart.Ursel.empty())
            frame = "(1<<" + usart.Ursel + ")|" + frame;
        steps.push_back(LoadStep(frame, usart.Ursel.empty()
                                            ? "8 data bits, no parity, 1 stop bit"
                                            : "URSEL: this write goes to UCSRC, 8N1"));
        steps.push_back(StoreStep(*usart.ControlC));
    }
    if (usart.High) {
        if (usart.HighNibble)
            steps.push_back(LoadStep("(baud_ubrr>>4)&0xF0", "UBRRHI's high half"));
        else
            steps.push_back(LoadStep(
                "baud_ubrr", usart.Ursel.empty() ? "" : "URSEL clear: this write goes to UBRRH",
                TOp::LoadHigh));
        steps.push_back(StoreStep(*usart.High));
    }
    steps.push_back(LoadStep("baud_ubrr", {}, TOp::LoadLow));
    steps.push_back(StoreStep(usart.Low));
    steps.push_back(
        LoadStep("(1<<" + usart.Rxen + ")|(1<<" + usart.Txen + ")", "receiver and transmitter on"));
    steps.push_back(StoreStep(usart.ControlB));
    steps.push_back(
        {TOp::StoreExample, usart.Data.Name, usart.Data.Store, "send the byte in a register with"});
    return steps;
}

} // namespace

std::variant<TInitPlan, std::string>
UsartRoutine(const TDevice& device, const TUsartSetting& setting, std::uint32_t clockHz) {
    if (!HasClassicIo(device.Core))
        return ModernUsartRoutine(device, setting, clockHz);
    std::optional<TUsart> usart;
    if (setting.Unit) {
        usart = FindUsart(device, *setting.Unit);
        if (!usart)
            return "has no USART" + std::to_string(*setting.Unit) + " (UDR" +
                   std::to_string(*setting.Unit) + ", UCSR" + std::to_string(*setting.Unit) +
                   "B and UBRR" + std::to_string(*setting.Unit) + "L)";
    } else {
        for (unsigned unit = 0; unit < 4 && !usart; ++unit)
            usart = FindUsart(device, unit);
        if (!usart && FindRegister(device, "LINCR") != nullptr)
            return "has no USART or UART (UDR, UCSRB or UCR, and UBRR), only a LIN/UART (LINCR), "
                   "which the frame does not set up";
        if (!usart)
            return "has no USART or UART (UDR, UCSRB or UCR, and UBRR)";
    }
    TRate rate = ClassicRate(clockHz, setting.Baud, 16);
    if (!usart->U2x.empty()) {
        const TRate fast = ClassicRate(clockHz, setting.Baud, 8);
        if (std::abs(fast.Miss) < std::abs(rate.Miss))
            rate = fast;
    }
    if (auto refusal = RateRefusal(rate, setting.Baud, clockHz, 0, usart->MaxDivisor))
        return *refusal;
    TInitPlan plan;
    plan.Constants.push_back(
        {"baud_rate", std::to_string(setting.Baud), "the USART's rate in baud, 8N1"});
    plan.Derived = ClassicDivisorLines(usart->U2x, usart->MaxDivisor);
    plan.Steps = ClassicSteps(*usart);
    return plan;
}

} // namespace quorvane
