#include "generate/GnuTarget.h"

#include "device/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace quorvane {

namespace {

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// The flash in KiB that a name such as "AVR128DA48" or "ATXMEGA64A3U" gives after `prefix`.
unsigned FlashOf(std::string_view name, std::string_view prefix) {
    unsigned kib = 0;
    for (std::size_t i = prefix.size();
         i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) != 0; ++i)
        kib = kib * 10 + static_cast<unsigned>(name[i] - '0');
    return kib;
}

// The architecture of a part that avr-gcc does not know by name.
std::string ArchitectureOf(const TFramePlan& plan) {
    const std::string_view name = plan.DeviceName;
    switch (plan.Core) {
    case TCore::Avr8x: {
        // All of a tinyAVR's or megaAVR 0's flash is mapped into the data space; an AVR Dx's or
        // Ex's up to 32 KiB.
        if (!StartsWith(name, "AVR"))
            return "avrxmega3";
        const unsigned kib = FlashOf(name, "AVR");
        return kib > 64 ? "avrxmega4" : kib > 32 ? "avrxmega2" : "avrxmega3";
    }
    case TCore::Xmega: {
        const unsigned kib = FlashOf(name, "ATXMEGA");
        return kib > 128 ? "avrxmega6" : kib > 32 ? "avrxmega4" : "avrxmega2";
    }
    case TCore::Reduced:
        // The reduced core's 16 registers and its own lds and sts.
        return "avrtiny";
    case TCore::Classic:
        break;
    }
    // A classic part with two-word vectors has jmp and call; one with one-word vectors has not.
    return plan.LongJumps ? "avr5" : "avr25";
}

} // namespace

std::string ShellWord(std::string_view text) {
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("_./+,:@%=-").find(c) != std::string_view::npos;
    });
    if (plain)
        return std::string(text);
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

TGnuTarget GnuTargetOf(const TFramePlan& plan) {
    TGnuTarget target;
    if (!plan.Mmcu.empty()) {
        target.Mmcu = plan.Mmcu;
    } else {
        target.Mmcu = ArchitectureOf(plan);
        target.DataStart = plan.SramAddress;
    }
    target.AvrLibc = plan.AvrLibcKnows;
    if (!target.AvrLibc)
        target.DefinitionsFile = GnuDefinitionsFileOf(plan.HeaderFileName);
    const std::vector<std::string>& lacking = plan.BitsWithoutAvrLibcName;
    for (const TPortPlan& port : plan.Ports) {
        for (const TDirectionTerm& term : port.Terms) {
            if (target.AvrLibc && !term.BitName.empty() &&
                std::find(lacking.begin(), lacking.end(), term.BitName) != lacking.end())
                target.NumberedBits.push_back(term.BitName);
        }
    }
    return target;
}

std::string GnuDefinitionsFileOf(std::string_view headerFileName) {
    std::string_view stem = headerFileName;
    if (stem.size() > 4 && LowerAscii(stem.substr(stem.size() - 4)) == ".inc")
        stem.remove_suffix(4);
    return std::string(stem) + "-gnu.inc";
}

std::string GnuBuildCommand(const TGnuTarget& target, std::string_view source) {
    std::string elf(source);
    if (const std::size_t dot = elf.rfind('.'); dot != std::string::npos && dot != 0)
        elf.erase(dot);
    std::string dataStart;
    if (target.DataStart) {
        char address[32];
        std::snprintf(address, sizeof address, " -Wl,-Tdata,0x%X", 0x800000u + *target.DataStart);
        dataStart = address;
    }
    return "avr-gcc -mmcu=" + target.Mmcu + (target.AvrLibc ? " -nostartfiles" : " -nostdlib") +
           dataStart + " -o " + ShellWord(elf + ".elf") + " " + ShellWord(source);
}

} // namespace quorvane
