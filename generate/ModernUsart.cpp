#include "generate/ModernUsart.h"

#include "generate/BaudRate.h"
#include "generate/InitSteps.h"
#include "generate/UsartRoutine.h"

#include <array>
#include <optional>

namespace quorvane {

namespace {

using TKind = TInitDirective::TKind;

struct TTxPin {
    char Port = 'A';
    unsigned Pin = 0;
};

// The 8-pin tinyAVR 0 and 1, whose USART0 has TX on PA6.
bool HasEightPins(std::string_view name) {
    constexpr std::array<std::string_view, 4> parts = {"ATTINY202", "ATTINY212", "ATTINY402",
                                                       "ATTINY412"};
    return std::find(parts.begin(), parts.end(), name) != parts.end();
}

// AVR8X's default TX pin of USART n.
std::optional<TTxPin> Avr8xTxPin(const std::string& name, unsigned unit) {
    if (name.starts_with("ATTINY")) {
        if (unit == 0)
            return HasEightPins(name) ? TTxPin{'A', 6} : TTxPin{'B', 2};
        if (unit == 1)
            return TTxPin{'A', 1}; // tinyAVR 2
        return std::nullopt;
    }
    constexpr std::array<char, 6> ports = {'A', 'C', 'F', 'B', 'E', 'G'};
    if (unit >= ports.size())
        return std::nullopt;
    return TTxPin{ports[unit], 0};
}

// A bit or group name where the header has it, else its value (avr-libc gives XMEGA's group
// values as C enums alone).
std::string NameOr(const TDevice& device, const char* name, const char* value) {
    return FirstBit(device, {name}).value_or(value);
}

// The AVR8X and XMEGA registers of one USART, by the prefix of their names ("USART0_",
// "USARTC0_").
struct TModernUsart {
    std::string Name;
    TNamedRegister BaudLow, BaudHigh, ControlB, ControlC;
    TTxPin Tx;
};

std::optional<TModernUsart> Avr8xUsart(const TDevice& device, unsigned unit) {
    const std::string prefix = "USART" + std::to_string(unit) + "_";
    const auto low = FirstRegister(device, {prefix + "BAUDL"});
    const auto high = FirstRegister(device, {prefix + "BAUDH"});
    const auto b = FirstRegister(device, {prefix + "CTRLB"});
    const auto c = FirstRegister(device, {prefix + "CTRLC"});
    const auto tx = Avr8xTxPin(device.Name, unit);
    if (!low || !high || !b || !c || !tx)
        return std::nullopt;
    return TModernUsart{"USART" + std::to_string(unit), *low, *high, *b, *c, *tx};
}

// XMEGA's USARTs in the order C0, C1, D0, D1, E0, E1, F0, F1; USART n is the n-th one there.
std::optional<TModernUsart> XmegaUsart(const TDevice& device, unsigned unit) {
    unsigned found = 0;
    for (const char port : {'C', 'D', 'E', 'F'}) {
        for (const unsigned n : {0U, 1U}) {
            const std::string name = std::string("USART") + port + std::to_string(n);
            const auto a = FirstRegister(device, {name + "_BAUDCTRLA"});
            const auto bb = FirstRegister(device, {name + "_BAUDCTRLB"});
            const auto b = FirstRegister(device, {name + "_CTRLB"});
            const auto c = FirstRegister(device, {name + "_CTRLC"});
            if (!a || !bb || !b || !c)
                continue;
            if (found++ == unit)
                return TModernUsart{name, *a, *bb, *b, *c, {port, n == 0 ? 3U : 7U}};
        }
    }
    return std::nullopt;
}

std::vector<TInitDirective> Avr8xDivisorLines() {
    return {
        {TKind::Equ, "baud_div", "(4*cpu_clock+baud_rate/2)/baud_rate",
         "USARTn_BAUD: 64 * cpu_clock / (16 * baud_rate), rounded"},
        {TKind::If, {}, "baud_div < 64", {}},
        {TKind::Error, {}, "baud_rate is too fast for cpu_clock: USARTn_BAUD falls below 64", {}},
        {TKind::EndIf, {}, {}, {}},
        {TKind::Equ, "baud_off", "4*cpu_clock/baud_div-baud_rate", "its miss in baud"},
        {TKind::If, {}, "baud_off*50 > baud_rate", {}},
        {TKind::Error, {}, "the USART misses baud_rate at cpu_clock by more than 2 %", {}},
        {TKind::EndIf, {}, {}, {}},
        {TKind::If, {}, "-baud_off*50 > baud_rate", {}},
        {TKind::Error, {}, "the USART misses baud_rate at cpu_clock by more than 2 %", {}},
        {TKind::EndIf, {}, {}, {}}};
}

std::vector<TInitStep> Steps(const TDevice& device, const TModernUsart& usart,
                             const std::string& divisor) {
    const bool xmega = device.Core == TCore::Xmega;
    const std::string port(1, usart.Tx.Port);
    const std::string pin = std::to_string(usart.Tx.Pin);
    std::vector<TInitStep> steps = {
        NoteStep("; " + usart.Name +
                 ": 8N1, receiver and transmitter on, at baud_rate from "
                 "cpu_clock; TX on P" +
                 port + pin + ", an output"),
        LoadStep(NameOr(device, "USART_CHSIZE_8BIT_gc", "0x03"),
                 "8 data bits, no parity, 1 stop bit"),
        StoreStep(usart.ControlC),
        LoadStep(divisor, {}, TInitStep::TOp::LoadHigh),
        StoreStep(usart.BaudHigh),
        LoadStep(divisor, {}, TInitStep::TOp::LoadLow),
        StoreStep(usart.BaudLow),
        LoadStep(NameOr(device, "USART_RXEN_bm", xmega ? "0x10" : "0x80") + "|" +
                     NameOr(device, "USART_TXEN_bm", xmega ? "0x08" : "0x40"),
                 "receiver and transmitter on"),
        StoreStep(usart.ControlB)};
    if (xmega) {
        steps.push_back(LoadStep("1<<" + pin));
        steps.push_back(StoreStep({"PORT" + port + "_DIRSET", TStore::Sts}, "TX an output"));
    } else {
        steps.push_back(PlainStep("sbi VPORT" + port + "_DIR," + pin, "TX an output"));
    }
    return steps;
}

} // namespace

std::variant<TInitPlan, std::string>
ModernUsartRoutine(const TDevice& device, const TUsartSetting& setting, std::uint32_t clockHz) {
    const bool xmega = device.Core == TCore::Xmega;
    const auto find = [&](unsigned unit) {
        return xmega ? XmegaUsart(device, unit) : Avr8xUsart(device, unit);
    };
    std::optional<TModernUsart> usart = find(setting.Unit.value_or(0));
    if (!setting.Unit)
        for (unsigned unit = 1; unit < 4 && !usart; ++unit)
            usart = find(unit);
    if (!usart)
        return setting.Unit ? "has no USART" + std::to_string(*setting.Unit)
                            : std::string(xmega ? "has no USART (USARTC0_BAUDCTRLA to CTRLC)"
                                                : "has no USART (USART0_BAUDL to CTRLC)");
    if (!HasSettablePin(device, usart->Tx.Port, static_cast<std::uint8_t>(usart->Tx.Pin)))
        return "has no pin P" + std::string(1, usart->Tx.Port) + std::to_string(usart->Tx.Pin) +
               " for the TX of " + usart->Name;
    const TRate rate =
        xmega ? ClassicRate(clockHz, setting.Baud, 16) : FractionalRate(clockHz, setting.Baud);
    if (auto refusal =
            RateRefusal(rate, setting.Baud, clockHz, xmega ? 0 : 64, xmega ? 4095 : 65535))
        return *refusal;
    TInitPlan plan;
    plan.Constants.push_back(
        {"baud_rate", std::to_string(setting.Baud), "the USART's rate in baud, 8N1"});
    plan.Derived = xmega ? ClassicDivisorLines({}, 4095) : Avr8xDivisorLines();
    plan.Steps = Steps(device, *usart, xmega ? "baud_ubrr" : "baud_div");
    return plan;
}

} // namespace quorvane
