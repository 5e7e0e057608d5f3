#include "source/IncludedNames.h"

#include "avrlibc/AvrLibcDevice.h"

namespace quorvane {

TDevice DeviceOfIncludedHeader(const TSourcedDevice& read, const TFrameOptions& options,
                               const TAvrGcc& gcc) {
    TDevice device = read.Device;
    const bool includesAvrLibc = options.Syntax == TSyntax::Gnu && device.AvrLibcKnows &&
                                 device.Source == TFactSource::HeaderFile;
    if (includesAvrLibc && (options.Init.WatchdogOff || options.Init.Usart || options.Init.TickHz ||
                            options.Init.ClockDivide))
        device.Symbols = ReadAvrLibcDevice(device.Mmcu, gcc).Symbols;
    return device;
}

} // namespace quorvane
