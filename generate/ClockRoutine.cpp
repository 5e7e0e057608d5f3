#include "generate/ClockRoutine.h"

#include "generate/InitSteps.h"

#include <array>
#include <cstdio>

namespace quorvane {

namespace {

struct TChoice {
    std::uint32_t Value; // the field's code
    std::uint32_t Hz;
};

std::string Hex(std::uint32_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

std::string Mhz(std::uint32_t hz) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", hz / 1e6);
    return text;
}

std::vector<TInitStep> Protected(const TDevice& device, const TNamedRegister& reg,
                                 std::uint32_t value, std::string comment) {
    const std::string signature =
        FirstBit(device, {"CPU_CCP_IOREG_gc", "CCP_IOREG_gc"}).value_or("0xD8");
    return {LoadStep(signature, "unlock the protected I/O registers"),
            StoreStep(*FirstRegister(device, {"CPU_CCP"})),
            LoadStep(Hex(value), std::move(comment)),
            StoreStep(reg, "within four instructions of the unlock")};
}

// AVR Dx: OSCHF's frequency.
std::variant<std::vector<TInitStep>, std::string>
DxSteps(const TDevice& device, const TNamedRegister& reg, std::uint32_t hz) {
    constexpr std::array<TChoice, 9> choices = {{{0x0, 1000000},
                                                 {0x1, 2000000},
                                                 {0x2, 3000000},
                                                 {0x3, 4000000},
                                                 {0x5, 8000000},
                                                 {0x6, 12000000},
                                                 {0x7, 16000000},
                                                 {0x8, 20000000},
                                                 {0x9, 24000000}}};
    for (const TChoice& choice : choices) {
        if (choice.Hz == hz) {
            std::vector<TInitStep> steps = {
                NoteStep("; Clock: the internal oscillator OSCHF at " + Mhz(hz) + " MHz")};
            const auto write = Protected(device, reg, choice.Value << 2, "FREQSEL");
            steps.insert(steps.end(), write.begin(), write.end());
            return steps;
        }
    }
    return std::string("cannot run at " + std::to_string(hz) +
                       " Hz from its oscillator OSCHF: give 1, 2, 3, 4, 8, 12, 16, 20 or 24 MHz");
}

// tinyAVR 0/1/2 and megaAVR 0: the main clock's prescaler.
std::variant<std::vector<TInitStep>, std::string>
PrescalerSteps(const TDevice& device, const TNamedRegister& reg, std::uint32_t hz) {
    // The divisors and their PDIV codes; /1 is the prescaler off.
    constexpr std::array<TChoice, 12> divisors = {{{0x0, 2},
                                                   {0x1, 4},
                                                   {0x2, 8},
                                                   {0x3, 16},
                                                   {0x4, 32},
                                                   {0x5, 64},
                                                   {0x8, 6},
                                                   {0x9, 10},
                                                   {0xA, 12},
                                                   {0xB, 24},
                                                   {0xC, 48},
                                                   {0xFF, 1}}};
    for (const std::uint32_t oscillator : {20000000U, 16000000U}) {
        for (const TChoice& divisor : divisors) {
            // The clock rounded to whole Hz: 20 MHz / 6 is 3333333 Hz.
            if ((oscillator + divisor.Hz / 2) / divisor.Hz != hz)
                continue;
            const std::uint32_t value = divisor.Value == 0xFF ? 0 : (divisor.Value << 1) | 1;
            std::vector<TInitStep> steps = {
                NoteStep("; Clock: the " + Mhz(oscillator) + " MHz oscillator / " +
                         std::to_string(divisor.Hz) +
                         (oscillator == 16000000 ? " (the FREQSEL fuse selects 16 MHz)" : ""))};
            const auto write = Protected(
                device, reg, value, divisor.Value == 0xFF ? "the prescaler off" : "PDIV and PEN");
            steps.insert(steps.end(), write.begin(), write.end());
            return steps;
        }
    }
    return std::string("cannot run at " + std::to_string(hz) +
                       " Hz: its 20 MHz (or 16 MHz) oscillator divides by 1, 2, 4, 6, 8, 10, "
                       "12, 16, 24, 32, 48 or 64");
}

} // namespace

std::variant<std::vector<TInitStep>, std::string> ClockSteps(const TDevice& device,
                                                             std::uint32_t hz) {
    if (device.Core != TCore::Avr8x)
        return std::vector<TInitStep>{};
    if (FindRegister(device, "CPU_CCP") == nullptr)
        return std::string("has no CPU_CCP for its clock's protected registers");
    if (const auto oschf = FirstRegister(device, {"CLKCTRL_OSCHFCTRLA"}))
        return DxSteps(device, *oschf, hz);
    if (const auto prescaler = FirstRegister(device, {"CLKCTRL_MCLKCTRLB"}))
        return PrescalerSteps(device, *prescaler, hz);
    return std::string("has no CLKCTRL_MCLKCTRLB or CLKCTRL_OSCHFCTRLA");
}

} // namespace quorvane
