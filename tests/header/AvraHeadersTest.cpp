// Every device header that Debian's avra ships, read as a user would pick it, checked against
// the type table from the header's own facts: each header names its device, a type's header
// file name finds its header, and a type's vector count and slot width are its header's
// (INT_VECTORS_SIZE / width - 1), but for the rows named below, whose counts the window was
// designed with and keeps.
#include "device/DeviceTypes.h"
#include "device/Text.h"
#include "header/HeaderScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

// Upper-cased file name to the file's path, for every "*def.inc" of avra's folder.
std::map<std::string, std::string> AvraHeaders() {
    std::map<std::string, std::string> headers;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(QUORVANE_AVRA_DIR, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() > 7 &&
            name.compare(name.size() - 7, 7, "def.inc") == 0)
            headers[UpperAscii(name)] = entry.path().string();
    }
    return headers;
}

// The rows whose vector count differs from their avra header's, with the header's count. The
// table keeps the count that the window was designed with; the tool's --vectors header takes
// the header's.
const std::map<std::string, std::uint32_t> DesignedCounts = {
    {"ATMEGA323", 20}, {"ATMEGA325", 21}, {"ATMEGA329", 22}, {"ATMEGA649", 22},
    {"AT90PWM2", 28},  {"AT90PWM3", 28},  {"ATTINY10", 10},  {"ATTINY28", 5},
};

// The set-up installs avra; without its headers this whole group would pass by running nothing.
TEST(AvraHeaderFolder, HoldsDeviceHeaders) {
    ASSERT_TRUE(fs::is_directory(QUORVANE_AVRA_DIR)) << QUORVANE_AVRA_DIR << " is missing";
    EXPECT_GT(AvraHeaders().size(), 50u) << "too few *def.inc in " << QUORVANE_AVRA_DIR;
}

TEST(AvraHeaderFolder, EveryHeaderNamesItsDevice) {
    for (const auto& [upper, path] : AvraHeaders()) {
        SCOPED_TRACE(path);
        const THeader header = ReadHeaderFile(path);
        EXPECT_EQ(UpperAscii(header.FileName), upper);
        EXPECT_FALSE(header.DeviceName.empty());
        EXPECT_EQ(header.DeviceName.find_first_of("\r\n\t "), std::string::npos);
    }
}

// Each type whose header avra ships: the type's header file name finds that header (letter case
// aside, as the tool's search takes it), the header names the type, and its vector table is the
// type's.
TEST(AvraHeaderFolder, TypesAgreeWithTheirHeaders) {
    const std::map<std::string, std::string> headers = AvraHeaders();
    std::size_t checked = 0;
    for (const TTypeRow& type : AvrTypes) {
        const auto found = headers.find(UpperAscii(HeaderFileNameOf(type)));
        if (found == headers.end())
            continue;
        SCOPED_TRACE(type.Name + " in " + found->second);
        ++checked;
        const THeader header = ReadHeaderFile(found->second);
        EXPECT_EQ(header.DeviceName, type.Name);
        ASSERT_NE(header.Vectors.Count, 0u);
        EXPECT_EQ(VectorSlotWidth(header.Vectors) == 2, type.LongJumps);
        const auto designed = DesignedCounts.find(type.Name);
        const std::uint32_t count = HeaderVectorCount(header.Vectors);
        if (designed == DesignedCounts.end()) {
            EXPECT_EQ(static_cast<std::int32_t>(count), type.IntVectors);
        } else {
            EXPECT_EQ(count, designed->second) << "the exception no longer holds";
            EXPECT_NE(static_cast<std::int32_t>(count), type.IntVectors);
        }
    }
    // avra ships the headers of 56 of the table's types.
    EXPECT_EQ(checked, 56u);
}

} // namespace
} // namespace quorvane::test
