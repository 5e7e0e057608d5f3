// The default frame's vector table against every real header at hand, avra's and the pack
// fixtures: it has the header's own number of slots, whatever the type table says.
#include "device/DeviceTypes.h"
#include "fileio/FileError.h"
#include "generate/SourceFrame.h"
#include "header/HeaderScanner.h"
#include "tests/generate/DeviceFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> HeadersIn(const std::string& dir, const std::string& ending) {
    std::vector<fs::path> paths;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() > ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The numbers of the frame's "\treti ; Int vector n" lines, in order.
std::vector<std::uint32_t> VectorNumbers(const TLines& frame) {
    const std::string start = "\treti ; Int vector ";
    std::vector<std::uint32_t> numbers;
    for (const std::string& line : frame) {
        if (line.rfind(start, 0) == 0)
            numbers.push_back(static_cast<std::uint32_t>(std::stoul(line.substr(start.size()))));
    }
    return numbers;
}

TEST(DefaultFrame, SpansEveryVectorThatARealHeaderNames) {
    std::vector<fs::path> paths = HeadersIn(QUORVANE_AVRA_DIR, "def.inc");
    ASSERT_GT(paths.size(), 50u) << "too few headers in " << QUORVANE_AVRA_DIR;
    const std::vector<fs::path> fixtures = HeadersIn(QUORVANE_TEST_DATA, ".inc");
    paths.insert(paths.end(), fixtures.begin(), fixtures.end());
    std::size_t checked = 0;
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        THeader header;
        try {
            header = ReadHeaderFile(path.string());
        } catch (const FileError&) {
            continue; // a fixture that is no device header
        }
        if (header.Vectors.Count == 0)
            continue;
        ++checked;
        const std::vector<std::uint32_t> numbers = VectorNumbers(
            BuildSourceFrame(DeviceFor(header, FindAvrType(header.DeviceName)), TFrameOptions{}));
        // The header's count; or, where a vector is named past a short INT_VECTORS_SIZE, the
        // type table's count that runs on to just that vector.
        const std::uint32_t width = VectorSlotWidth(header.Vectors);
        const std::uint32_t count = HeaderVectorCount(header.Vectors);
        const std::uint32_t lastNamed = header.Vectors.Largest / width;
        if (numbers.size() != count) {
            EXPECT_EQ(numbers.size(), lastNamed) << "the header has " << count;
        }
        for (std::uint32_t n = 1; n <= numbers.size(); ++n)
            EXPECT_EQ(numbers[n - 1], n);
    }
    EXPECT_GT(checked, 60u);
}

} // namespace
} // namespace quorvane::test
