#include "generate/AvrasmWriter.h"

#include "generate/FrameText.h"
#include "generate/VectorTable.h"

namespace quorvane {

namespace {

using namespace frametext;
using TLines = std::vector<std::string>;

constexpr TFormatLines Formats = {"; Format: .EQU Controlportout = PORTA",
                                  ";         .EQU Controlportin = PINA",
                                  ";         .EQU LedOutputPin = PORTA2",
                                  "; Format: .EQU const = $ABCD", "; Format: .DEF rmp = R16"};

std::string Write(const TRegisterWrite& write, const std::string& reg) {
    return (write.Store == TStore::Sts ? "\tsts " : "\tout ") + write.Register + "," + reg;
}

void AddHead(TLines& out, const TFramePlan& p) {
    AddTitleBlock(out);
    out.insert(out.end(), {"; Included header file for target AVR type", ".NOLIST"});
    out.push_back(".INCLUDE \"" + p.HeaderFileName + "\" ; Header for " + p.DeviceName);
    out.push_back(".LIST");
    AddPlaceholderSections(out, Formats);
    out.push_back(".DEF " + p.RegisterName + " = " + p.Register + " ; Multipurpose register");
    AddBanner(out, ";       S R A M   D E F I N I T I O N S");
    switch (p.Sram) {
    case TSramStart::HeaderValue:
        out.insert(out.end(), {".DSEG", ".ORG " + p.SramStart});
        break;
    case TSramStart::Symbol:
        out.insert(out.end(), {".DSEG", ".ORG SRAM_START"});
        break;
    case TSramStart::None:
        out.push_back("; This device has no SRAM: its header defines no SRAM_START");
        break;
    }
    if (p.Sram != TSramStart::None)
        out.push_back("; Format: Label: .BYTE N ; reserve N Bytes from Label:");
    out.push_back(";");
}

void AddVectors(TLines& out, const TFramePlan& p) {
    AddVectorBanner(out, p.UsesInterrupts);
    out.insert(out.end(), {".CSEG", ".ORG $0000"});
    out.push_back(p.LongJumps ? "\tjmp Main ; Reset vector" : "\trjmp Main ; Reset vector");
    if (!p.UsesInterrupts)
        return;
    for (const TVectorSlot& slot : p.Vectors)
        AppendVectorSlot(out, slot.Number, slot.Naming, p.TwoWordSlots);
    AddServicesBanner(out, p.TypeKnown);
}

void AddMain(TLines& out, const TFramePlan& p) {
    const std::string& reg = p.RegisterName;
    AddBanner(out, ";     M A I N    P R O G R A M    I N I T");
    out.push_back("Main:");
    if (p.StackLow) {
        out.push_back("; Init stack");
        if (p.StackHigh) {
            out.push_back("\tldi " + reg + ", HIGH(RAMEND) ; Init MSB stack");
            out.push_back("\tout " + *p.StackHigh + "," + reg);
        }
        out.push_back("\tldi " + reg + ", LOW(RAMEND) ; Init LSB stack");
        out.push_back("\tout " + *p.StackLow + "," + reg);
    }
    for (const TPortPlan& port : p.Ports) {
        const std::string letter(1, port.Letter);
        out.push_back("; Init Port " + letter);
        out.push_back("\tldi " + reg + "," + JoinDirectionTerms(port.Terms) + " ; Direction Port " +
                      letter);
        out.push_back(Write(port.Direction, reg));
    }
    out.push_back("; [Add all other init routines here]");
    if (p.UsesInterrupts) {
        out.push_back("\tldi " + reg + "," + p.SleepValue + " ; enable sleep");
        out.push_back(Write(p.Sleep, reg));
        if (p.EnablesInterruptLevels) {
            out.push_back("\tldi " + reg +
                          ",PMIC_HILVLEN_bm|PMIC_MEDLVLEN_bm|PMIC_LOLVLEN_bm ; enable all "
                          "interrupt levels");
            out.push_back("\tsts PMIC_CTRL," + reg);
        }
        out.push_back("\tsei");
    }
    AddBanner(out, ";         P R O G R A M    L O O P");
    out.push_back("Loop:");
    if (p.UsesInterrupts) {
        out.push_back("\tsleep ; go to sleep");
        out.push_back("\tnop ; dummy for wake up");
    }
    out.insert(out.end(), {"\trjmp loop ; go back to loop", ";", "; End of source code", ";"});
}

} // namespace

std::vector<std::string> WriteAvrasmFrame(const TFramePlan& plan) {
    TLines out;
    out.reserve(256);
    AddHead(out, plan);
    AddVectors(out, plan);
    AddMain(out, plan);
    return out;
}

} // namespace quorvane
