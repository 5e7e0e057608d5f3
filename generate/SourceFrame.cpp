#include "generate/SourceFrame.h"

#include "device/IntU.h"
#include "device/PortsU.h"
#include "generate/HeaderVectors.h"

namespace quorvane {

namespace {

constexpr const char* RuleLine = "; ============================================";
constexpr const char* StarLine = "; ********************************************";

// One banner: ";", the rule line, the spaced title, the rule line and ";" again.
void AddBanner(TLines& out, const char* title) {
    out.insert(out.end(), {";", RuleLine, title, RuleLine, ";"});
}

void AddHead(TLines& out, const TGenerationSettings& s, const TFrameOptions& o) {
    out.insert(out.end(), {";", StarLine, "; * [Add Project title here]                 *",
                           "; * [Add more info on software version here] *",
                           "; * (C)20xx by [Add Copyright Info here]     *", StarLine, ";",
                           "; Included header file for target AVR type", ".NOLIST"});
    out.push_back(".INCLUDE \"" + s.HeaderFileName + "\" ; Header for " + s.DeviceName);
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
    out.push_back(".DSEG");
    out.push_back(".ORG " + s.SramStart);
    out.insert(out.end(), {"; Format: Label: .BYTE N ; reserve N Bytes from Label:", ";"});
}

void AddVectors(TLines& out, const TGenerationSettings& s, const TFrameOptions& o) {
    out.push_back(RuleLine);
    out.push_back(o.UsesInterrupts ? ";   R E S E T   A N D   I N T   V E C T O R S"
                                   : ";        R E S E T    V E C T O R");
    out.insert(out.end(), {RuleLine, ";", ".CSEG", ".ORG $0000"});
    const bool fromHeader = FrameUsesHeaderVectors(s, o);
    const bool longJumps =
        fromHeader ? VectorSlotWidth(s.HeaderVectors) == 2 : s.TypeKnown && CurrentAvr.LongJumps;
    out.push_back(longJumps ? "\tjmp Main ; Reset vector" : "\trjmp Main ; Reset vector");
    if (!o.UsesInterrupts)
        return;
    if (fromHeader) {
        const TLines vectors = HeaderVectorLines(s.HeaderVectors);
        out.insert(out.end(), vectors.begin(), vectors.end());
    } else if (s.TypeKnown) {
        for (std::int32_t n = 1; n <= CurrentAvr.IntVectors; ++n)
            AppendVectorSlot(out, static_cast<std::uint32_t>(n), {}, longJumps);
    } else {
        for (int n = 1; n <= PlaceholderVectorCount; ++n)
            AppendVectorSlot(out, static_cast<std::uint32_t>(n), {}, false);
    }
    // Without a known type the services banner opens with a second ";", whatever the table.
    if (!s.TypeKnown)
        out.push_back(";");
    out.push_back(";");
    out.insert(out.end(), {RuleLine, ";     I N T E R R U P T   S E R V I C E S", RuleLine, ";",
                           "; [Add all interrupt service routines here]"});
}

void AddPortInit(TLines& out, char letter, const std::string& mask, const std::string& reg) {
    const std::string port(1, letter);
    out.push_back("; Init Port " + port);
    out.push_back("\tldi " + reg + "," + mask + " ; Direction Port " + port);
    out.push_back("\tout DDR" + port + "," + reg);
}

void AddMain(TLines& out, const TGenerationSettings& s, const TFrameOptions& o) {
    const std::string& reg = o.RegisterName;
    AddBanner(out, ";     M A I N    P R O G R A M    I N I T");
    out.push_back("Main:");
    if (s.HasSPL) {
        out.push_back("; Init stack");
        if (s.HasSPH) {
            out.push_back("\tldi " + reg + ", HIGH(RAMEND) ; Init MSB stack");
            out.push_back("\tout SPH," + reg);
        }
        out.push_back("\tldi " + reg + ", LOW(RAMEND) ; Init LSB stack");
        out.push_back("\tout SPL," + reg);
    }
    if (PortExists('A'))
        AddPortInit(out, 'A', s.DirMaskA, reg);
    if (PortExists('B'))
        AddPortInit(out, 'B', s.DirMaskB, reg);
    out.push_back("; [Add all other init routines here]");
    if (o.UsesInterrupts) {
        out.push_back("\tldi " + reg + ",1<<SE ; enable sleep");
        out.push_back("\tout MCUCR," + reg);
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

bool FrameUsesHeaderVectors(const TGenerationSettings& settings, const TFrameOptions& options) {
    return options.UsesInterrupts && options.Vectors == TVectorSource::Header &&
           settings.HeaderVectors.Count != 0;
}

TLines BuildSourceFrame(const TGenerationSettings& settings, const TFrameOptions& options) {
    TLines out;
    out.reserve(256);
    AddHead(out, settings, options);
    AddVectors(out, settings, options);
    AddMain(out, settings, options);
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
