#include "generate/SourceFrame.h"

#include "generate/DirectionMask.h"
#include "generate/VectorTable.h"

#include <algorithm>
#include <cstdint>

namespace quorvane {

namespace {

constexpr const char* RuleLine = "; ============================================";
constexpr const char* StarLine = "; ********************************************";

// One banner: ";", the rule line, the spaced title, the rule line and ";" again.
void AddBanner(TLines& out, const char* title) {
    out.insert(out.end(), {";", RuleLine, title, RuleLine, ";"});
}

void AddSram(TLines& out, const THeader& h) {
    const bool modern = CoreOf(h) != TCore::Classic;
    if (!modern && h.SramStart) {
        out.insert(out.end(), {".DSEG", ".ORG " + *h.SramStart});
    } else if (h.Registers.SRAM_START) {
        out.insert(out.end(), {".DSEG", ".ORG SRAM_START"});
    } else {
        // The assembler refuses a data segment for a device without SRAM.
        out.push_back("; This device has no SRAM: its header defines no SRAM_START");
        return;
    }
    out.push_back("; Format: Label: .BYTE N ; reserve N Bytes from Label:");
}

void AddHead(TLines& out, const THeader& h, const TFrameOptions& o) {
    out.insert(out.end(), {";", StarLine, "; * [Add Project title here]                 *",
                           "; * [Add more info on software version here] *",
                           "; * (C)20xx by [Add Copyright Info here]     *", StarLine, ";",
                           "; Included header file for target AVR type", ".NOLIST"});
    out.push_back(".INCLUDE \"" + h.FileName + "\" ; Header for " + h.DeviceName);
    out.push_back(".LIST");
    out.insert(out.end(), {";", RuleLine, ";   H A R D W A R E   I N F O R M A T I O N   ",
                           RuleLine, ";", "; [Add all hardware information here]"});
    AddBanner(out, ";      P O R T S   A N D   P I N S ");
    out.insert(out.end(),
               {"; [Add names for hardware ports and pins here]",
                "; Format: .EQU Controlportout = PORTA", ";         .EQU Controlportin = PINA",
                ";         .EQU LedOutputPin = PORTA2"});
    AddBanner(out, ";    C O N S T A N T S   T O   C H A N G E ");
    out.insert(out.end(), {"; [Add all constants here that can be subject",
                           ";  to change by the user]", "; Format: .EQU const = $ABCD"});
    AddBanner(out, ";  F I X + D E R I V E D   C O N S T A N T S ");
    out.insert(out.end(),
               {"; [Add all constants here that are not subject",
                ";  to change or calculated from constants]", "; Format: .EQU const = $ABCD"});
    AddBanner(out, ";   R E G I S T E R   D E F I N I T I O N S");
    out.insert(out.end(),
               {"; [Add all register names here, include info on",
                ";  all used registers without specific names]", "; Format: .DEF rmp = R16"});
    out.push_back(".DEF " + o.RegisterName + " = " + o.Register + " ; Multipurpose register");
    AddBanner(out, ";       S R A M   D E F I N I T I O N S");
    AddSram(out, h);
    out.push_back(";");
}

void AddVectors(TLines& out, const THeader& h, const std::optional<TAvr>& type,
                const TFrameOptions& o) {
    out.push_back(RuleLine);
    out.push_back(o.UsesInterrupts ? ";   R E S E T   A N D   I N T   V E C T O R S"
                                   : ";        R E S E T    V E C T O R");
    out.insert(out.end(), {RuleLine, ";", ".CSEG", ".ORG $0000"});
    const bool fromHeader = FrameUsesHeaderVectors(h, type, o);
    const bool longJumps = fromHeader ? VectorSlotWidth(h.Vectors) == 2 : type && type->LongJumps;
    out.push_back(longJumps ? "\tjmp Main ; Reset vector" : "\trjmp Main ; Reset vector");
    if (!o.UsesInterrupts)
        return;
    if (fromHeader) {
        const TLines vectors = HeaderVectorLines(h.Vectors);
        out.insert(out.end(), vectors.begin(), vectors.end());
    } else if (type) {
        for (std::int32_t n = 1; n <= type->IntVectors; ++n)
            AppendVectorSlot(out, static_cast<std::uint32_t>(n), {}, longJumps);
    } else {
        for (int n = 1; n <= PlaceholderVectorCount; ++n)
            AppendVectorSlot(out, static_cast<std::uint32_t>(n), {}, false);
    }
    // Without a known type the services banner opens with a second ";", whatever the table.
    if (!type)
        out.push_back(";");
    out.push_back(";");
    out.insert(out.end(), {RuleLine, ";     I N T E R R U P T   S E R V I C E S", RuleLine, ";",
                           "; [Add all interrupt service routines here]"});
}

void AddStack(TLines& out, const THeader& h, const std::string& reg) {
    const bool modern = CoreOf(h) != TCore::Classic;
    if (!(modern || h.HasSPL))
        return;
    out.push_back("; Init stack");
    if (modern ? h.Registers.CPU_SPH : h.HasSPH) {
        out.push_back("\tldi " + reg + ", HIGH(RAMEND) ; Init MSB stack");
        out.push_back(std::string(modern ? "\tout CPU_SPH," : "\tout SPH,") + reg);
    }
    out.push_back("\tldi " + reg + ", LOW(RAMEND) ; Init LSB stack");
    out.push_back(std::string(modern ? "\tout CPU_SPL," : "\tout SPL,") + reg);
}

// The instruction that stores the direction value: into DDRx, by "sts" where it lies past the
// I/O space; on AVR8X into the virtual port, which is in the I/O space; on XMEGA into the port
// itself, since which virtual port maps which port is set at run time.
std::string DirectionStore(const THeader& h, char letter) {
    const std::string port(1, letter);
    switch (CoreOf(h)) {
    case TCore::Avr8x:
        return "\tout VPORT" + port + "_DIR,";
    case TCore::Xmega:
        return "\tsts PORT" + port + "_DIR,";
    case TCore::Classic:
        break;
    }
    const TPortNames* names = PortNamesOf(h, letter);
    const bool extended = names != nullptr && names->DdrAddress && *names->DdrAddress > 0x3F;
    return (extended ? "\tsts DDR" : "\tout DDR") + port + ",";
}

void AddPorts(TLines& out, const THeader& h, const TFrameOptions& o) {
    const std::string& reg = o.RegisterName;
    for (const char letter : FramePorts(h, o.OutputPins)) {
        const std::string port(1, letter);
        const std::string mask = BuildDirMask(h, letter, o.OutputPins.Of(letter));
        out.push_back("; Init Port " + port);
        out.push_back("\tldi " + reg + "," + mask + " ; Direction Port " + port);
        out.push_back(DirectionStore(h, letter) + reg);
    }
}

void AddSleepEnable(TLines& out, const THeader& h, const std::string& reg) {
    switch (CoreOf(h)) {
    case TCore::Avr8x:
        out.push_back("\tldi " + reg + ",SLPCTRL_SEN_bm ; enable sleep");
        out.push_back("\tsts SLPCTRL_CTRLA," + reg);
        break;
    case TCore::Xmega:
        out.push_back("\tldi " + reg + ",SLEEP_SEN_bm ; enable sleep");
        out.push_back("\tsts SLEEP_CTRL," + reg);
        // Each interrupt level is off until enabled here; "sei" alone lets none through.
        out.push_back("\tldi " + reg +
                      ",PMIC_HILVLEN_bm|PMIC_MEDLVLEN_bm|PMIC_LOLVLEN_bm ; enable all interrupt "
                      "levels");
        out.push_back("\tsts PMIC_CTRL," + reg);
        break;
    case TCore::Classic: {
        // The register that holds SE: SMCR on the newer parts, MCUCS on the ATtiny28.
        const TRegisterNames& r = h.Registers;
        const char* const sleepRegister = r.SMCR                  ? "SMCR"
                                          : (!r.MCUCR && r.MCUCS) ? "MCUCS"
                                                                  : "MCUCR";
        out.push_back("\tldi " + reg + ",1<<SE ; enable sleep");
        out.push_back("\tout " + std::string(sleepRegister) + "," + reg);
        break;
    }
    }
}

void AddMain(TLines& out, const THeader& h, const TFrameOptions& o) {
    const std::string& reg = o.RegisterName;
    AddBanner(out, ";     M A I N    P R O G R A M    I N I T");
    out.push_back("Main:");
    AddStack(out, h, reg);
    AddPorts(out, h, o);
    out.push_back("; [Add all other init routines here]");
    if (o.UsesInterrupts) {
        AddSleepEnable(out, h, reg);
        out.push_back("\tsei");
    }
    AddBanner(out, ";         P R O G R A M    L O O P");
    out.push_back("Loop:");
    if (o.UsesInterrupts) {
        out.push_back("\tsleep ; go to sleep");
        out.push_back("\tnop ; dummy for wake up");
    }
    out.insert(out.end(), {"\trjmp loop ; go back to loop", ";", "; End of source code", ";"});
}

} // namespace

bool FrameUsesHeaderVectors(const THeader& header, const std::optional<TAvr>& type,
                            const TFrameOptions& options) {
    if (!options.UsesInterrupts || header.Vectors.Count == 0)
        return false;
    switch (options.Vectors) {
    case TVectorSource::Header:
        return true;
    case TVectorSource::Table:
        return false;
    case TVectorSource::Default:
        break;
    }
    return !type || HeaderDisagreesWithTable(header, *type);
}

bool HeaderDisagreesWithTable(const THeader& header, const TAvr& type) {
    // A type picked after another device's header was read says nothing of that header.
    if (header.Vectors.Count == 0 || header.DeviceName != type.Name)
        return false;
    const auto table = static_cast<std::uint32_t>(std::max(type.IntVectors, 0));
    const std::uint32_t count = HeaderVectorCount(header.Vectors);
    // Where a vector is named past a short INT_VECTORS_SIZE, a table that runs on to just that
    // vector fits the header too.
    const std::uint32_t lastNamed = header.Vectors.Largest / VectorSlotWidth(header.Vectors);
    return count != table && !(count < table && lastNamed == table);
}

std::string FramePorts(const THeader& header, const TOutputPins& pins) {
    std::string ports;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (HasPort(header, letter) && (letter <= 'B' || pins.AnyOf(letter)))
            ports += letter;
    }
    return ports;
}

TLines BuildSourceFrame(const THeader& header, const std::optional<TAvr>& type,
                        const TFrameOptions& options) {
    TLines out;
    out.reserve(256);
    AddHead(out, header, options);
    AddVectors(out, header, type, options);
    AddMain(out, header, options);
    return out;
}

std::string LinesToCrLfText(const TLines& lines) {
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace quorvane
