/*
 * Decides whether the frame's vector table deserves a note, and returns one note or none. The
 * cases are tested in a fixed order: no table, a table from the header, an unknown type, then a
 * known type whose count differs from the header's. Each case returns, so the count comparison is
 * reached only for a known type.
 */
#include "cli/VectorNotes.h"

#include "device/IntU.h"
#include "generate/HeaderVectors.h"
#include "generate/SourceFrame.h"

#include <algorithm>

namespace quorvane::cli {

namespace {

// The device as the notes name it; a header without a device line names none.
std::string DeviceOf(const TGenerationSettings& settings) {
    return settings.DeviceName.empty() ? "the device of " + settings.HeaderFileName
                                       : settings.DeviceName;
}

std::string HeaderCount(const THeaderVectors& vectors) {
    return "its header has " + std::to_string(HeaderVectorCount(vectors)) +
           "; --vectors header uses them";
}

} // namespace

std::vector<std::string> VectorNotes(const TGenerationSettings& settings,
                                     const TFrameOptions& options) {
    const THeaderVectors& vectors = settings.HeaderVectors;
    if (!options.UsesInterrupts)
        return {}; // no vector table in the frame
    if (options.Vectors == TVectorSource::Header) {
        if (FrameUsesHeaderVectors(settings, options))
            return {};
        return {settings.HeaderFileName +
                " names no vectors: the frame's vector table comes from the type table, as "
                "with --vectors table"};
    }
    if (!settings.TypeKnown) {
        const std::string start = DeviceOf(settings) + " is not in the type table: the frame has " +
                                  std::to_string(PlaceholderVectorCount) + " placeholder vectors; ";
        // The note is given whatever the header holds; its vector count only chooses the ending.
        return {start + (vectors.Count != 0 ? HeaderCount(vectors) : "its header names none")};
    }
    // Without vectors or their size in the header there is nothing to compare, so no note is made.
    if (vectors.Count == 0 || !vectors.IntVectorsSize)
        return {};
    // A negative count becomes 0 before the cast, since -1 would turn into 4294967295. With 18 in
    // the table, a header count of 18 gives no note and 19 gives one.
    const auto table = static_cast<std::uint32_t>(std::max(CurrentAvr.IntVectors, 0));
    if (HeaderVectorCount(vectors) == table)
        return {};
    return {DeviceOf(settings) + " is in the type table with " + std::to_string(table) +
            " vectors: the frame has " + std::to_string(table) + "; " + HeaderCount(vectors)};
}

} // namespace quorvane::cli
