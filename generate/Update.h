// The "Update" step that both programs run: the two direction masks from the output boxes into
// the settings, port B first, then the frame from the settings and the control values.
#pragma once

#include "generate/DirectionMask.h"
#include "generate/Settings.h"
#include "generate/SourceFrame.h"

namespace quorvane {

// The sixteen output boxes: pin n of a port is box n.
struct TOutputPins {
    TPinChecks PortA{};
    TPinChecks PortB{};
};

// Rebuilds settings.DirMaskB and settings.DirMaskA from the boxes, then returns the frame.
TLines UpdateFrame(TGenerationSettings& settings, const TOutputPins& pins,
                   const TFrameOptions& options);

} // namespace quorvane
