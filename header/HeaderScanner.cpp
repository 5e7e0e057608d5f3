#include "header/HeaderScanner.h"

#include "device/Text.h"
#include "header/LineScanner.h"

namespace quorvane {

namespace {

// The scanner as a feeder of the file's blocks.
class TScanFeeder final : public TTextFeeder {
public:
    explicit TScanFeeder(THeader& header) : scanner_(header) {}
    bool Feed(std::string_view block) override { return scanner_.Feed(block); }
    void Finish() override { scanner_.Finish(); }

private:
    THeaderLineScanner scanner_;
};

} // namespace

THeader ReadHeaderFile(const std::string& path, TFileKinds kinds) {
    THeader header;
    TScanFeeder feeder(header);
    ReadTextFile(path, kinds, feeder);
    header.FileName = FileNamePart(path);
    return header;
}

THeader ReadHeaderStream(std::FILE* stream, const std::string& name, const std::string& fileName) {
    THeader header;
    TScanFeeder feeder(header);
    ReadTextStream(stream, name, feeder);
    header.FileName = fileName;
    return header;
}

} // namespace quorvane
