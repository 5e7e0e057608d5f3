#include "generate/Update.h"

namespace quorvane {

TLines UpdateFrame(TGenerationSettings& settings, const TOutputPins& pins,
                   const TFrameOptions& options) {
    settings.DirMaskB = BuildDirMask('B', pins.PortB);
    settings.DirMaskA = BuildDirMask('A', pins.PortA);
    return BuildSourceFrame(settings, options);
}

} // namespace quorvane
