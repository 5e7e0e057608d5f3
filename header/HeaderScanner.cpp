#include "header/HeaderScanner.h"

#include "device/Text.h"
#include "fileio/FileError.h"
#include "header/LineScanner.h"

#include <optional>
#include <string>

namespace quorvane {

namespace {

// The scanner as a feeder of the file's blocks.
class TScanFeeder final : public TTextFeeder {
public:
    explicit TScanFeeder(THeader& header) : scanner_(header) {}
    bool Feed(std::string_view block) override { return scanner_.Feed(block); }
    void Finish() override { scanner_.Finish(); }
    const THeaderLineScanner& Scanner() const { return scanner_; }

private:
    THeaderLineScanner scanner_;
};

// A text that is no device header would give a frame for no device: a zero byte, which no text
// file holds and which would hide the rest of the file, or no device name.
void RefuseNonHeader(const THeaderLineScanner& scanner, const THeader& header,
                     const std::string& name) {
    if (const std::optional<std::size_t> line = scanner.ZeroByteLine())
        throw FileError::Unusable(name, "not a device header (a NUL byte on line " +
                                            std::to_string(*line) + ")");
    if (!scanner.SawDeviceLine())
        throw FileError::Unusable(name, "not a device header (no .DEVICE line)");
    if (scanner.DeviceLines() > 1)
        throw FileError::Unusable(name, "not a device header (two .DEVICE lines)");
    if (header.DeviceName.empty())
        throw FileError::Unusable(name, "not a device header (its .DEVICE line names no device)");
}

} // namespace

THeader ReadHeaderFile(const std::string& path, TFileKinds kinds) {
    THeader header;
    TScanFeeder feeder(header);
    ReadTextFile(path, kinds, feeder);
    RefuseNonHeader(feeder.Scanner(), header, path);
    header.FileName = FileNamePart(path);
    return header;
}

THeader FailedReadOf(const std::string& path) {
    THeader header;
    header.FileName = FileNamePart(path);
    return header;
}

THeader ReadHeaderStream(std::FILE* stream, const std::string& name, const std::string& fileName) {
    THeader header;
    TScanFeeder feeder(header);
    ReadTextStream(stream, name, feeder);
    RefuseNonHeader(feeder.Scanner(), header, name);
    header.FileName = fileName;
    return header;
}

} // namespace quorvane
