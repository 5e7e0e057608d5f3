// The project's Makefile: what the device decides in it (the part id, the programmer, simavr's
// core) and what it says where avrdude or simavr cannot serve the device. make itself runs it
// in tests/project.
#include "generate/ProjectMakefile.h"

#include "device/AvrdudePart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The lines that begin with `start`.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& start) {
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    return found;
}

struct TDeviceCase {
    const char* Name;
    TCore Core;
    const char* Part;
    const char* Programmer;
    const char* Port;
};

// ISP for the classic parts, UPDI through a serial adapter for AVR8X, PDI for XMEGA.
TEST(ProjectMakefile, TheDeviceGivesThePartAndTheProgrammer) {
    const TDeviceCase cases[] = {
        {"ATMEGA328P", TCore::Classic, "m328p", "usbasp", "usb"},
        {"ATTINY10", TCore::Classic, "t10", "usbasp", "usb"},
        {"ATTINY816", TCore::Avr8x, "t816", "serialupdi", "/dev/ttyUSB0"},
        {"AVR128DA48", TCore::Avr8x, "avr128da48", "serialupdi", "/dev/ttyUSB0"},
        {"ATXMEGA128D3", TCore::Xmega, "x128d3", "atmelice_pdi", "usb"},
    };
    for (const TDeviceCase& c : cases) {
        const auto lines = BuildProjectMakefile(
            {c.Name, c.Core, "/usr/share/avra", {}, AvrdudePartOf(c.Name).value_or(""), {}});
        EXPECT_TRUE(Has(lines, std::string("PART = ") + c.Part)) << c.Name;
        EXPECT_TRUE(Has(lines, std::string("PROGRAMMER = ") + c.Programmer)) << c.Name;
        EXPECT_TRUE(Has(lines, std::string("PORT = ") + c.Port)) << c.Name;
        EXPECT_TRUE(Has(lines, "\t$(AVRDUDE) -p $(PART) -c $(PROGRAMMER) -P $(PORT) "
                               "-U flash:w:main.hex:i $(AVRDUDE_FLAGS)"))
            << c.Name;
    }
}

// Without a part the Makefile has an empty PART, which the command line can give; flash says so
// before avrdude runs.
TEST(ProjectMakefile, WithoutAPartFlashTakesOneFromTheCommandLine) {
    const auto lines =
        BuildProjectMakefile({"ATMEGA323", TCore::Classic, "/usr/share/avra", {}, "", {}});
    EXPECT_EQ(Starting(lines, "PART"), std::vector<std::string>{"PART ="});
    EXPECT_TRUE(Has(lines, "\t@[ -n '$(PART)' ] || { echo 'avrdude has no part for ATMEGA323: "
                           "give make flash PART=... (avrdude -p \"?\" lists the parts)' >&2; "
                           "exit 1; }"));
    // simavr is asked all the same
    EXPECT_TRUE(Has(lines, "MCU = atmega323"));
}

// A header without a .DEVICE line, or with a name that no tool takes as it is: the Makefile
// still assembles, and flash and sim say why they cannot.
TEST(ProjectMakefile, WithoutADeviceNameOnlyTheAssemblerRuns) {
    for (const char* name : {"", "ATMEGA8 'X'"}) {
        const auto lines =
            BuildProjectMakefile({name, TCore::Classic, "/usr/share/avra", {}, "", {}});
        EXPECT_TRUE(Starting(lines, "PART").empty()) << '"' << name << '"';
        EXPECT_TRUE(Starting(lines, "MCU").empty()) << '"' << name << '"';
        EXPECT_TRUE(Has(lines, "\t$(AVRA) -I $(INCLUDE) -l main.lst -m main.map main.asm"));
        EXPECT_TRUE(Has(lines, "\t@echo 'the header names no device, so avrdude has no part "
                               "to write main.hex to' >&2; exit 1"));
        EXPECT_TRUE(Has(lines, "\t@echo 'the header names no device, so simavr has no core to "
                               "run main.hex on' >&2; exit 1"));
        EXPECT_EQ(lines.front(), "# The Makefile of the program in main.asm, written by "
                                 "quorvane-cli: yours to change.");
    }
}

// For the GNU frame, avr-gcc with the frame's own build command, then avr-objcopy; where
// avr-libc lacks the device, the header's definitions beside the frame are a prerequisite.
TEST(ProjectMakefile, AGnuFrameIsBuiltByAvrGcc) {
    TProjectFacts classic{"ATMEGA328P", TCore::Classic, "/usr/share/avra", {}, "m328p", {}};
    classic.Gnu = TGnuTarget{"atmega328p", true, "", {}, {}};
    const auto withLibc = BuildProjectMakefile(classic);
    EXPECT_EQ(ProjectSourceOf(classic), "main.S");
    EXPECT_TRUE(Has(withLibc, "MMCU = atmega328p"));
    EXPECT_TRUE(Has(withLibc, "main.hex: main.S"));
    EXPECT_TRUE(Has(withLibc, "\tavr-gcc -mmcu=$(MMCU) -nostartfiles -o main.elf main.S"));
    EXPECT_TRUE(Has(withLibc, "\t$(AVROBJCOPY) -O ihex -R .eeprom main.elf main.hex"));
    EXPECT_TRUE(Has(withLibc, "\trm -f main.hex main.elf"));
    EXPECT_TRUE(Starting(withLibc, "INCLUDE").empty());
    EXPECT_TRUE(Has(withLibc, "PART = m328p"));

    TProjectFacts modern{"ATTINY816", TCore::Avr8x, "/packs", {}, "t816", {}};
    modern.Gnu = TGnuTarget{"attiny816", false, "tn816def-gnu.inc", {}, {}};
    const auto withoutLibc = BuildProjectMakefile(modern);
    EXPECT_TRUE(Has(withoutLibc, "main.hex: main.S tn816def-gnu.inc"));
    EXPECT_TRUE(Has(withoutLibc, "\tavr-gcc -mmcu=$(MMCU) -nostdlib -o main.elf main.S"));
    EXPECT_TRUE(Has(withoutLibc, "PROGRAMMER = serialupdi"));
}

// F_CPU is the frame's clock where one is given, else the factory setting of 1 MHz.
TEST(ProjectMakefile, TakesTheFramesClockAsF_CPU) {
    TProjectFacts facts{"ATMEGA328P", TCore::Classic, "/usr/share/avra", {}, "m328p", {}};
    EXPECT_EQ(Starting(BuildProjectMakefile(facts), "F_CPU"),
              std::vector<std::string>{"F_CPU = 1000000"});
    facts.ClockHz = 16000000;
    EXPECT_EQ(Starting(BuildProjectMakefile(facts), "F_CPU"),
              std::vector<std::string>{"F_CPU = 16000000"});
}

TEST(ProjectMakefile, RefusesAnIncludeFolderWithALineBreak) {
    EXPECT_THROW(BuildProjectMakefile({"ATMEGA8", TCore::Classic, "/tmp/a\nb", {}, "m8", {}}),
                 std::invalid_argument);
}

} // namespace
} // namespace quorvane::test
