#include "generate/ClockDivide.h"

#include "generate/InitSteps.h"

namespace quorvane {

std::variant<std::vector<TInitStep>, std::string> ClockDivideSteps(const TDevice& device,
                                                                   std::uint32_t divisor) {
    if (!HasClassicIo(device.Core))
        return std::string("has no CLKPR of the classic core: where its clock can be set, the "
                           "clock setting itself sets it");
    unsigned select = 0;
    while ((1U << select) < divisor)
        ++select;
    if ((1U << select) != divisor || select > 8)
        return std::string("cannot divide its clock by " + std::to_string(divisor) +
                           ": give 1, 2, 4, 8, 16, 32, 64, 128 or 256");
    const auto prescaler = FirstRegister(device, {"CLKPR", "CLKPSR"});
    if (!prescaler)
        return std::string(
            "has no clock prescaler (CLKPR or CLKPSR): its fuses alone set the clock");
    std::vector<TInitStep> steps = {NoteStep("; Clock divided by " + std::to_string(divisor) +
                                             ": cpu_clock is the clock after it")};
    const auto ccp = FirstRegister(device, {"CCP"});
    const bool protectedByCcp = prescaler->Name == "CLKPSR" ||
                                (ccp && !FindBit(device, "CLKPCE") && !FindBit(device, "CPKPCE"));
    if (protectedByCcp) {
        if (!ccp)
            return std::string("has CLKPSR but no CCP to unlock it");
        steps.push_back(LoadStep("0xD8", "CCP's signature: the change window opens"));
        steps.push_back(StoreStep(*ccp));
    } else {
        std::string enable = "1<<CLKPCE";
        if (!FindBit(device, "CLKPCE")) {
            steps.push_back(NoteStep("; (the header spells CLKPCE \"CPKPCE\": its bit, 7)"));
            enable = "1<<7";
        }
        steps.push_back(LoadStep(enable, "open the change window"));
        steps.push_back(StoreStep(*prescaler));
    }
    steps.push_back(
        LoadStep(std::to_string(select), "CLKPS: the clock / " + std::to_string(divisor)));
    steps.push_back(StoreStep(*prescaler, "within four cycles of the opening"));
    return steps;
}

} // namespace quorvane
