// The part-id rule against avrdude's own list of parts (avrdude.conf, where each part block has
// its `id` and its `desc`, the device's name): for the device of every header in avra's folder
// and in the tests' fixtures, and for every type of the type table, the rule gives the part
// whose desc is the device's name (letter case ignored), and nothing where avrdude has none;
// and the programmers that the project's Makefile names are avrdude's too.
#include "device/AvrdudePart.h"
#include "device/DeviceTypes.h"
#include "device/Text.h"
#include "fileio/FileError.h"
#include "generate/ProjectMakefile.h"
#include "header/HeaderScanner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

// The name and the quoted value of a line such as `    desc = "ATmega328P";`; nothing for
// any other line.
std::optional<std::pair<std::string, std::string>> QuotedField(const std::string& line) {
    const auto name = line.find_first_not_of(" \t");
    const auto equals = line.find('=');
    const auto open = line.find('"');
    const auto close = line.rfind('"');
    if (name == std::string::npos || equals == std::string::npos || open < equals || close <= open)
        return std::nullopt;
    const auto nameEnd = line.find_first_of(" \t=", name);
    return std::pair(line.substr(name, nameEnd - name), line.substr(open + 1, close - open - 1));
}

// The upper-cased desc of each block of a kind ("part", "programmer") to its id.
std::map<std::string, std::string> AvrdudeBlocks(const std::string& kind) {
    std::ifstream conf(QUORVANE_AVRDUDE_CONF);
    std::map<std::string, std::string> blocks;
    bool inBlock = false;
    std::string id, desc;
    for (std::string line; std::getline(conf, line);) {
        if (line.rfind(kind, 0) == 0 && (line.size() == kind.size() || line[kind.size()] == ' ')) {
            inBlock = true;
            id.clear();
            desc.clear();
        } else if (line.rfind(';', 0) == 0) {
            if (inBlock && !id.empty() && !desc.empty())
                blocks[UpperAscii(desc)] = id;
            inBlock = false;
        } else if (const auto field = QuotedField(line); inBlock && field) {
            if (field->first == "id")
                id = field->second;
            else if (field->first == "desc")
                desc = field->second;
        }
    }
    return blocks;
}

// The device that each header of a folder names, by the header's path.
std::map<std::string, std::string> HeaderDevices(const std::string& folder) {
    std::map<std::string, std::string> devices;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".inc")
            continue;
        // A fixture that names no device is refused as no device header.
        try {
            devices[entry.path().string()] = ReadHeaderFile(entry.path().string()).DeviceName;
        } catch (const FileError&) {
        }
    }
    return devices;
}

// Fixture devices that no chip is: the rule answers them by its pattern, and avrdude has no
// part of that id either, so that a flash fails with avrdude's own message.
const std::map<std::string, std::string> MadeUpDevices = {{"ATMEGA9999", "m9999"}};

class PartIds : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(QUORVANE_AVRDUDE_CONF))
            << QUORVANE_AVRDUDE_CONF << " is missing: install avrdude";
        parts_ = AvrdudeBlocks("part");
        ASSERT_TRUE(parts_.count("ATMEGA328P")) << "no part blocks read from avrdude.conf";
        for (const auto& [desc, id] : parts_)
            ids_.insert(id);
    }

    // The rule's answer for `device` is avrdude's.
    void ExpectAvrdudesPart(const std::string& device, const std::string& where) {
        const auto part = parts_.find(device);
        const std::optional<std::string> rule = AvrdudePartOf(device);
        if (const auto madeUp = MadeUpDevices.find(device); madeUp != MadeUpDevices.end()) {
            EXPECT_EQ(rule, madeUp->second) << where;
            EXPECT_FALSE(ids_.count(madeUp->second)) << where << ": avrdude has " << device;
        } else if (part == parts_.end()) {
            EXPECT_EQ(rule, std::nullopt) << where << ": avrdude has no part for " << device;
        } else {
            EXPECT_EQ(rule, part->second) << where << ": avrdude's part for " << device;
        }
    }

    std::map<std::string, std::string> parts_;
    std::set<std::string> ids_;
};

TEST_F(PartIds, EveryHeaderDeviceOfTheTestFoldersHasAvrdudesPart) {
    for (const char* folder : {QUORVANE_AVRA_DIR, QUORVANE_TEST_DATA}) {
        const auto devices = HeaderDevices(folder);
        ASSERT_FALSE(devices.empty()) << "no headers with a device in " << folder;
        for (const auto& [path, device] : devices)
            ExpectAvrdudesPart(device, path);
    }
}

TEST_F(PartIds, EveryTypeOfTheTypeTableHasAvrdudesPart) {
    for (const TTypeRow& type : AvrTypes)
        ExpectAvrdudesPart(type.Name, "the type table");
}

// The programmers that a project's Makefile names by default, for each core, are avrdude's.
TEST_F(PartIds, TheDefaultProgrammersAreAvrdudes) {
    std::set<std::string> programmers;
    for (const auto& [desc, id] : AvrdudeBlocks("programmer"))
        programmers.insert(id);
    constexpr std::string_view variable = "PROGRAMMER = ";
    for (const TCore core : {TCore::Classic, TCore::Avr8x, TCore::Xmega}) {
        int named = 0;
        for (const std::string& line :
             BuildProjectMakefile({"ATMEGA8", core, "/usr/share/avra", {}, "m8", {}})) {
            if (line.rfind(variable, 0) == 0) {
                ++named;
                EXPECT_TRUE(programmers.count(line.substr(variable.size()))) << line;
            }
        }
        EXPECT_EQ(named, 1) << "the Makefile names no programmer";
    }
}

// The rule reads any spelling of a name, and gives nothing for a name that is no device's.
TEST(PartIdRule, TakesAnyLetterCaseAndRefusesWhatIsNoName) {
    EXPECT_EQ(AvrdudePartOf("atMega328p"), "m328p");
    EXPECT_EQ(AvrdudePartOf("ATtiny1614"), "t1614");
    for (const char* name : {"", "ATMEGA", "AT90S", "AVR", "ATMEGA8 X", "ATMEGA8;rm", "PIC16F84"})
        EXPECT_EQ(AvrdudePartOf(name), std::nullopt) << '"' << name << '"';
}

} // namespace
} // namespace quorvane::test
