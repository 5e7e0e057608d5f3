#include "generate/FramePlan.h"

#include "generate/DirectionMask.h"
#include "generate/SourceFrame.h"
#include "generate/VectorTable.h"

namespace quorvane {

namespace {

void PlanSram(TFramePlan& plan, const TDevice& device) {
    if (!device.Sram) {
        // The assembler refuses a data segment for a device without SRAM.
        plan.Sram = TSramStart::None;
        return;
    }
    plan.SramAddress = device.Sram->Start;
    if (device.Sram->StartText) {
        plan.Sram = TSramStart::HeaderValue;
        plan.SramStart = *device.Sram->StartText;
    } else {
        plan.Sram = TSramStart::Symbol;
    }
}

void PlanVectors(TFramePlan& plan, const TDevice& device, const TFrameOptions& o) {
    const std::optional<TTypeRow>& type = device.Type;
    const bool fromSource = FrameUsesHeaderVectors(device, o);
    plan.CodeStart = device.TextStart / 2; // in words, as .ORG counts in the code segment
    plan.LongJumps = fromSource ? device.Vectors.Width == 2 : type && type->LongJumps;
    plan.TypeKnown = type.has_value();
    if (!o.UsesInterrupts)
        return;
    if (fromSource) {
        plan.Vectors = VectorSlotsOf(device.Vectors);
        plan.TwoWordSlots = device.Vectors.Width == 2;
        return;
    }
    const std::int32_t count = type ? type->IntVectors : PlaceholderVectorCount;
    plan.TwoWordSlots = type && type->LongJumps;
    for (std::int32_t n = 1; n <= count; ++n)
        plan.Vectors.push_back({static_cast<std::uint32_t>(n), {}});
}

void PlanStack(TFramePlan& plan, const TDevice& device) {
    if (!device.Stack)
        return;
    plan.StackLow = device.Stack->Low;
    if (!device.Stack->High.empty())
        plan.StackHigh = device.Stack->High;
}

void PlanPorts(TFramePlan& plan, const TDevice& device, const TOutputPins& pins) {
    for (const char letter : FramePorts(device, pins)) {
        const TDevicePort& port = *FindPort(device, letter);
        plan.Ports.push_back({letter, DirectionTermsOf(port, pins.Of(letter)), *port.Direction});
    }
}

} // namespace

TFramePlan PlanFrame(const TDevice& device, const TFrameOptions& options) {
    TFramePlan plan;
    plan.Core = device.Core;
    plan.HeaderFileName = device.HeaderFileName;
    plan.DeviceName = device.Name;
    plan.RegisterName = options.RegisterName;
    plan.Register = options.Register;
    plan.UsesInterrupts = options.UsesInterrupts;
    plan.Mmcu = device.Mmcu;
    plan.AvrLibcKnows = device.AvrLibcKnows;
    plan.BitsWithoutAvrLibcName = device.BitsWithoutAvrLibcName;
    PlanSram(plan, device);
    PlanVectors(plan, device, options);
    PlanStack(plan, device);
    // The pins asked for that the device lacks are left out here; the notes name them.
    PlanPorts(plan, device, PinsTheDeviceHas(device, options.OutputPins));
    plan.Sleep = device.Sleep;
    // Each XMEGA interrupt level is off until enabled; "sei" alone lets none through.
    plan.EnablesInterruptLevels = device.Core == TCore::Xmega;
    plan.Init = PlanInit(device, options.Init, options.UsesInterrupts);
    return plan;
}

} // namespace quorvane
