#include "source/Companion.h"

#include "avrlibc/AvrasmHeader.h"
#include "header/GnuDefinitions.h"
#include "header/GnuDefinitionsFile.h"

namespace quorvane {

std::optional<std::string> CompanionNameOf(const TFrame& frame, const TSourcedDevice& source) {
    if (frame.Gnu)
        return frame.Gnu->AvrLibc ? std::nullopt
                                  : std::optional<std::string>(frame.Gnu->DefinitionsFile);
    if (source.Device.Source == TFactSource::AvrLibc)
        return source.Device.HeaderFileName;
    return std::nullopt;
}

std::optional<TCompanionFile> CompanionOf(const TFrame& frame, const TSourcedDevice& source) {
    const std::optional<std::string> name = CompanionNameOf(frame, source);
    if (!name)
        return std::nullopt;
    if (source.AvrLibc)
        return TCompanionFile{*name, AvrasmHeaderTextOf(*source.AvrLibc)};
    if (source.HeaderPath.empty())
        return std::nullopt;
    return TCompanionFile{
        *name, GnuHeaderFileText(source.Device.HeaderFileName,
                                 ReadGnuDefinitions(source.HeaderPath, TFileKinds::AnyReadable))};
}

} // namespace quorvane
