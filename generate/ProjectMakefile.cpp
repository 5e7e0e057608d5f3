#include "generate/ProjectMakefile.h"

#include "device/Text.h"
#include "generate/Frame.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace quorvane {

namespace {

// What one assembler brings to the Makefile: its source, how it makes main.hex, and what else
// that leaves behind for clean.
struct TAssembler {
    std::string Source;
    std::string Prerequisites;          // of main.hex: the source, and what it includes
    std::string Summary;                // what `make` does, for the Makefile's head
    std::vector<std::string> Variables; // its settings, after the device's
    std::string Tool;                   // the variable that names a program of the recipe
    std::vector<std::string> Recipe;
    std::vector<std::string> ByProducts;
};

TAssembler Avra(const TProjectFacts& facts) {
    return {"main.asm",
            "main.asm",
            "assembles main.asm with avra into main.hex (listing main.lst, map main.map)",
            {"# the folder of the header that main.asm includes",
             "INCLUDE = " + MakefileWord(facts.IncludeFolder)},
            "AVRA = avra",
            {"\t$(AVRA) -I $(INCLUDE) -l main.lst -m main.map main.asm"},
            {"main.eep.hex", "main.obj", "main.lst", "main.map"}};
}

// The frame's own build command, with the -mmcu name as a variable; the header's definitions
// in GNU form, where the frame includes them, lie beside it.
TAssembler AvrGcc(const TGnuTarget& gnu) {
    TGnuTarget inMakefile = gnu;
    inMakefile.Mmcu = "$(MMCU)";
    TAssembler avrGcc;
    avrGcc.Source = DefaultGnuSourceName;
    avrGcc.Prerequisites = avrGcc.Source;
    if (!gnu.DefinitionsFile.empty())
        avrGcc.Prerequisites.append(" ").append(MakefileWord(gnu.DefinitionsFile));
    avrGcc.Summary = "assembles main.S with avr-gcc into main.elf and main.hex";
    avrGcc.Variables = {
        "# avr-gcc's -mmcu: the device, or its architecture where avr-gcc does not know it",
        std::string("MMCU = ").append(MakefileWord(gnu.Mmcu))};
    avrGcc.Tool = "AVROBJCOPY = avr-objcopy";
    avrGcc.Recipe = {std::string("\t").append(GnuBuildCommand(inMakefile, avrGcc.Source)),
                     "\t$(AVROBJCOPY) -O ihex -R .eeprom main.elf main.hex"};
    avrGcc.ByProducts = {"main.elf"};
    return avrGcc;
}

TAssembler AssemblerOf(const TProjectFacts& facts) {
    return facts.Gnu ? AvrGcc(*facts.Gnu) : Avra(facts);
}

// The programmer that a user of the core would reach for first, and its port.
struct TProgrammer {
    const char* Name;
    const char* Port;
};

TProgrammer DefaultProgrammer(TCore core) {
    switch (core) {
    case TCore::Avr8x:
        return {"serialupdi", "/dev/ttyUSB0"}; // UPDI through a USB serial adapter
    case TCore::Xmega:
        return {"atmelice_pdi", "usb"};
    case TCore::Classic:
    case TCore::Reduced:
        break;
    }
    return {"usbasp", "usb"}; // ISP, and TPI for the ATtiny4 to 10
}

// A name that avrdude, simavr and the shell take as it is; headers name their device so.
bool IsPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

void Append(std::vector<std::string>& out, const std::vector<std::string>& lines) {
    out.insert(out.end(), lines.begin(), lines.end());
}

// The variables of the device and of its programmer, first in the file.
std::vector<std::string> DeviceVariables(const TProjectFacts& facts,
                                         const std::optional<std::string>& part, bool named) {
    std::vector<std::string> lines;
    if (part) {
        lines.push_back("PART = " + *part);
    } else if (named) {
        lines.push_back("# avrdude has no part of this name: make flash PART=... gives one");
        lines.push_back("PART =");
    }
    const TProgrammer programmer = DefaultProgrammer(facts.Core);
    lines.push_back("# avrdude's programmer and its port (avrdude -c '?' lists the programmers)");
    lines.push_back(std::string("PROGRAMMER = ") + programmer.Name);
    lines.push_back(std::string("PORT = ") + programmer.Port);
    lines.push_back("# more of avrdude's options, such as -b 19200 for an Arduino as ISP");
    lines.push_back("AVRDUDE_FLAGS =");
    if (named) {
        if (facts.ClockHz) {
            lines.push_back("# simavr's core, and the clock it runs at (the frame's cpu_clock)");
            lines.push_back("MCU = " + LowerAscii(facts.DeviceName));
            lines.push_back("F_CPU = " + std::to_string(*facts.ClockHz));
        } else {
            lines.push_back("# simavr's core, and the clock it runs at (the factory setting of "
                            "most classic parts)");
            lines.push_back("MCU = " + LowerAscii(facts.DeviceName));
            lines.push_back("F_CPU = 1000000");
        }
    }
    return lines;
}

std::vector<std::string> FlashRule(bool named, const std::string& device) {
    if (!named)
        return {"flash: main.hex", "\t@echo 'the header names no device, so avrdude has no part "
                                   "to write main.hex to' >&2; exit 1"};
    // Before avrdude opens the programmer: a part at all, and one that the installed avrdude
    // knows ("avrdude -p '?'" lists them as "  m8 = ATmega8").
    const std::string give = "give make flash PART=... (avrdude -p \"?\" lists the parts)";
    return {"flash: main.hex",
            "\t@[ -n '$(PART)' ] || { echo 'avrdude has no part for " + device + ": " + give +
                "' >&2; exit 1; }",
            "\t@$(AVRDUDE) -p '?' 2>&1 | grep -q '^ *$(PART) *=' || { echo 'the installed "
            "avrdude knows no part $(PART): " +
                give + "' >&2; exit 1; }",
            "\t$(AVRDUDE) -p $(PART) -c $(PROGRAMMER) -P $(PORT) -U flash:w:main.hex:i "
            "$(AVRDUDE_FLAGS)"};
}

// simavr says which cores it knows; the rule asks it, so that it follows the installed one.
std::vector<std::string> SimRule(bool named) {
    if (!named)
        return {"sim: main.hex",
                "\t@echo 'the header names no device, so simavr has no core to run main.hex "
                "on' >&2; exit 1"};
    return {"sim: main.hex",
            "\t@$(SIMAVR) --list-cores | grep -qw -- '$(MCU)' || "
            "{ echo 'simavr has no core $(MCU): make sim cannot run main.hex' >&2; exit 1; }",
            "\t$(SIMAVR) -m $(MCU) -f $(F_CPU) main.hex"};
}

} // namespace

std::vector<std::string> BuildProjectMakefile(const TProjectFacts& facts) {
    if (facts.IncludeFolder.find_first_of("\r\n") != std::string::npos)
        throw std::invalid_argument("the header's folder \"" + facts.IncludeFolder +
                                    "\" has a line break in its name, which a Makefile cannot "
                                    "hold");
    const TAssembler assembler = AssemblerOf(facts);
    const bool named = IsPlainName(facts.DeviceName);
    const std::optional<std::string> part =
        named && !facts.Part.empty() ? std::optional<std::string>(facts.Part) : std::nullopt;

    std::vector<std::string> out = {
        "# The Makefile of the " + (named ? facts.DeviceName + " " : "") + "program in " +
            assembler.Source + ", written by quorvane-cli: yours to change.",
        "#   make        " + assembler.Summary,
        "#   make flash  writes main.hex to the chip with avrdude",
        "#   make sim    runs main.hex in simavr",
        "#   make clean  removes what make made",
        "# A variable given on the command line wins: make flash PROGRAMMER=arduino "
        "PORT=/dev/ttyACM0;",
        "# one of the environment does not, since PORT and MCU name other things there too",
        ""};
    Append(out, DeviceVariables(facts, part, named));
    Append(out, assembler.Variables);
    out.push_back("");
    out.push_back(assembler.Tool);
    out.insert(out.end(), {"AVRDUDE = avrdude", "SIMAVR = simavr", "", "all: main.hex", "",
                           "main.hex: " + assembler.Prerequisites});
    Append(out, assembler.Recipe);
    out.push_back("");
    Append(out, FlashRule(named, facts.DeviceName));
    out.push_back("");
    Append(out, SimRule(named));
    out.push_back("");
    std::string clean = "\trm -f main.hex";
    for (const std::string& file : assembler.ByProducts)
        clean += " " + file;
    out.insert(out.end(), {"clean:", clean, "", ".PHONY: all flash sim clean", "",
                           "# With clean among other goals (make -j clean all), the goals run one "
                           "after another, in their order.",
                           "ifneq ($(filter clean,$(MAKECMDGOALS)),)", ".NOTPARALLEL:", "endif"});
    return out;
}

std::string ProjectSourceOf(const TProjectFacts& facts) {
    return AssemblerOf(facts).Source;
}

std::string MakefileWord(const std::string& text) {
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::string_view("_./+,:@%-").find(c) != std::string_view::npos;
    });
    std::string shell = plain ? text : "'";
    if (!plain) {
        for (char c : text)
            shell += c == '\'' ? std::string("'\\''") : std::string(1, c);
        shell += '\'';
    }
    // make halves the backslashes before a "#" and takes an odd one as its escape; elsewhere
    // they stay as they are.
    std::string word;
    std::size_t backslashes = 0;
    for (char c : shell) {
        if (c == '#')
            word.append(backslashes, '\\').append("\\#");
        else if (c == '$')
            word += "$$";
        else
            word += c;
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    return word;
}

} // namespace quorvane
