#include "generate/FramePlan.h"

#include "generate/DirectionMask.h"
#include "generate/SourceFrame.h"
#include "generate/VectorTable.h"

namespace quorvane {

namespace {

void PlanSram(TFramePlan& plan, const THeader& h) {
    if (plan.Core == TCore::Classic && h.SramStart) {
        plan.Sram = TSramStart::HeaderValue;
        plan.SramStart = *h.SramStart;
    } else if (h.Registers.SRAM_START) {
        plan.Sram = TSramStart::Symbol;
    } else {
        // The assembler refuses a data segment for a device without SRAM.
        plan.Sram = TSramStart::None;
    }
    if (plan.Sram != TSramStart::None)
        plan.SramAddress = SramStartAddress(h);
}

void PlanVectors(TFramePlan& plan, const THeader& h, const std::optional<TAvr>& type,
                 const TFrameOptions& o) {
    const bool fromHeader = FrameUsesHeaderVectors(h, type, o);
    plan.LongJumps = fromHeader ? VectorSlotWidth(h.Vectors) == 2 : type && type->LongJumps;
    plan.TypeKnown = type.has_value();
    if (!o.UsesInterrupts)
        return;
    if (fromHeader) {
        plan.Vectors = HeaderVectorSlots(h.Vectors);
        plan.TwoWordSlots = VectorSlotWidth(h.Vectors) == 2;
        return;
    }
    const std::int32_t count = type ? type->IntVectors : PlaceholderVectorCount;
    plan.TwoWordSlots = type && type->LongJumps;
    for (std::int32_t n = 1; n <= count; ++n)
        plan.Vectors.push_back({static_cast<std::uint32_t>(n), {}});
}

void PlanStack(TFramePlan& plan, const THeader& h) {
    const bool modern = plan.Core != TCore::Classic;
    if (!(modern || h.HasSPL))
        return;
    plan.StackLow = modern ? "CPU_SPL" : "SPL";
    if (modern ? h.Registers.CPU_SPH : h.HasSPH)
        plan.StackHigh = modern ? "CPU_SPH" : "SPH";
}

// The register that takes the direction value: DDRx, by "sts" where it lies past the I/O
// space; on AVR8X the virtual port, which is in the I/O space; on XMEGA the port itself, since
// which virtual port maps which port is set at run time.
TRegisterWrite DirectionWrite(const THeader& h, char letter) {
    const std::string port(1, letter);
    switch (CoreOf(h)) {
    case TCore::Avr8x:
        return {TStore::Out, "VPORT" + port + "_DIR"};
    case TCore::Xmega:
        return {TStore::Sts, "PORT" + port + "_DIR"};
    case TCore::Classic:
        break;
    }
    const TPortNames* names = PortNamesOf(h, letter);
    const bool extended = names != nullptr && names->DdrAddress && *names->DdrAddress > 0x3F;
    return {extended ? TStore::Sts : TStore::Out, "DDR" + port};
}

void PlanPorts(TFramePlan& plan, const THeader& h, const TOutputPins& pins) {
    for (const char letter : FramePorts(h, pins))
        plan.Ports.push_back(
            {letter, DirectionTermsOf(h, letter, pins.Of(letter)), DirectionWrite(h, letter)});
}

void PlanSleep(TFramePlan& plan, const THeader& h) {
    switch (plan.Core) {
    case TCore::Avr8x:
        plan.SleepValue = "SLPCTRL_SEN_bm";
        plan.Sleep = {TStore::Sts, "SLPCTRL_CTRLA"};
        break;
    case TCore::Xmega:
        plan.SleepValue = "SLEEP_SEN_bm";
        plan.Sleep = {TStore::Sts, "SLEEP_CTRL"};
        // Each interrupt level is off until enabled; "sei" alone lets none through.
        plan.EnablesInterruptLevels = true;
        break;
    case TCore::Classic: {
        // The register that holds SE: SMCR on the newer parts, MCUCS on the ATtiny28.
        const TRegisterNames& r = h.Registers;
        plan.SleepValue = "1<<SE";
        plan.Sleep = {TStore::Out, r.SMCR ? "SMCR" : (!r.MCUCR && r.MCUCS) ? "MCUCS" : "MCUCR"};
        break;
    }
    }
}

} // namespace

TFramePlan PlanFrame(const THeader& header, const std::optional<TAvr>& type,
                     const TFrameOptions& options) {
    TFramePlan plan;
    plan.Core = CoreOf(header);
    plan.HeaderFileName = header.FileName;
    plan.DeviceName = header.DeviceName;
    plan.RegisterName = options.RegisterName;
    plan.Register = options.Register;
    plan.UsesInterrupts = options.UsesInterrupts;
    PlanSram(plan, header);
    PlanVectors(plan, header, type, options);
    PlanStack(plan, header);
    // The pins asked for that the device lacks are left out here; the notes name them.
    PlanPorts(plan, header, PinsTheHeaderNames(header, options.OutputPins));
    PlanSleep(plan, header);
    return plan;
}

} // namespace quorvane
