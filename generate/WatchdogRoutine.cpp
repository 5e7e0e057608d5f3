#include "generate/WatchdogRoutine.h"

#include "generate/InitSteps.h"

namespace quorvane {

namespace {

using TOp = TInitStep::TOp;
using TSteps = std::vector<TInitStep>;

constexpr const char* FuseNote = "; (a fuse that forces the watchdog on keeps it running)";

// AVR8X and XMEGA: the control register written within four instructions of CCP's signature.
std::variant<TSteps, std::string> ProtectedWrite(const TDevice& device, std::string_view control,
                                                 std::string value, const char* title) {
    const auto ccp = FirstRegister(device, {"CPU_CCP"});
    const auto reg = FirstRegister(device, {control});
    if (!ccp || !reg)
        return "has no CPU_CCP or " + std::string(control);
    // avr-libc gives XMEGA's signature as a C enum alone, which the assembler cannot see.
    const std::string signature =
        FirstBit(device, {"CPU_CCP_IOREG_gc", "CCP_IOREG_gc"}).value_or("0xD8");
    return TSteps{NoteStep(title),
                  NoteStep(FuseNote),
                  PlainStep("wdr"),
                  LoadStep(signature, "unlock the protected I/O registers"),
                  StoreStep(*ccp),
                  LoadStep(std::move(value)),
                  StoreStep(*reg, "within four instructions of the unlock")};
}

constexpr const char* Title = "; Watchdog off";

std::variant<TSteps, std::string> ClassicSteps(const TDevice& device) {
    const auto control = FirstRegister(device, {"WDTCR", "WDTCSR"});
    if (!control || !FirstBit(device, {"WDE"}))
        return "has no watchdog register (WDTCR or WDTCSR) with WDE";
    TSteps steps = {NoteStep(Title), NoteStep(FuseNote), PlainStep("wdr")};
    const auto flags = FirstRegister(device, {"MCUCSR", "MCUSR", "MCUCS", "RSTFLR"});
    if (flags && FirstBit(device, {"WDRF"})) {
        // While WDRF is set, the newer parts keep WDE set whatever is written to it.
        steps.push_back({TOp::Fetch, flags->Name, flags->Store, {}});
        steps.push_back({TOp::And, "0xFF^(1<<WDRF)", TStore::Out, "clear the watchdog reset flag"});
        steps.push_back(StoreStep(*flags));
    }
    const auto change = FirstBit(device, {"WDCE", "WDTOE"});
    const auto ccp = FirstRegister(device, {"CCP"});
    if (change) {
        steps.push_back(LoadStep("(1<<" + *change + ")|(1<<WDE)", "open the change window"));
        steps.push_back(StoreStep(*control));
    } else if (ccp) {
        steps.push_back(LoadStep("0xD8", "CCP's signature: the change window opens"));
        steps.push_back(StoreStep(*ccp));
    }
    steps.push_back(LoadStep("0"));
    steps.push_back(StoreStep(*control, change || ccp
                                            ? "watchdog off, within four cycles of the opening"
                                            : "watchdog off"));
    return steps;
}

} // namespace

std::variant<std::vector<TInitStep>, std::string> WatchdogOffSteps(const TDevice& device) {
    switch (device.Core) {
    case TCore::Avr8x:
        return ProtectedWrite(device, "WDT_CTRLA", "0", Title);
    case TCore::Xmega:
        return ProtectedWrite(device, "WDT_CTRL", "WDT_CEN_bm", Title);
    case TCore::Classic:
    case TCore::Reduced:
        break;
    }
    return ClassicSteps(device);
}

} // namespace quorvane
