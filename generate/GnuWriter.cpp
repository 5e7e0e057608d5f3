#include "generate/GnuWriter.h"

#include "generate/FrameText.h"
#include "generate/VectorTable.h"

namespace quorvane {

namespace {

using namespace frametext;
using TLines = std::vector<std::string>;

constexpr TFormatLines Formats = {"; Format: .equ Controlportout, PORTA",
                                  ";         .equ Controlportin, PINA",
                                  ";         .equ LedOutputPin, PORTA2",
                                  "; Format: .equ const, 0xABCD", "; Format: #define rmp r16"};

class TGnuLines {
public:
    TGnuLines(const TFramePlan& plan, const TGnuTarget& target) : p_(plan), t_(target) {}

    void AddHead(TLines& out, std::string_view source) const {
        out.push_back("; Build with: " + GnuBuildCommand(t_, source));
        if (!t_.AvrLibc)
            out.push_back("; It includes " + t_.DefinitionsFile + ", the definitions of " +
                          p_.HeaderFileName + " in GNU form, beside it");
        AddTitleBlock(out);
        out.insert(out.end(), {"; Included header file for target AVR type", "\t.nolist"});
        const std::string file = t_.AvrLibc ? "<avr/io.h>" : "\"" + t_.DefinitionsFile + "\"";
        out.push_back("#include " + file + " /* Header for " + p_.DeviceName + " */");
        out.push_back("\t.list");
        AddPlaceholderSections(out, Formats);
        out.push_back("#define " + p_.RegisterName + " " + p_.Register +
                      " /* Multipurpose register */");
        AddBanner(out, ";       S R A M   D E F I N I T I O N S");
        if (p_.Sram == TSramStart::None) {
            out.push_back("; This device has no SRAM: its header defines no SRAM_START");
        } else {
            out.push_back("\t.section .bss ; static RAM, from its start");
            out.push_back("; Format: Label: .space N ; reserve N Bytes from Label:");
        }
        out.push_back(";");
    }

    void AddVectors(TLines& out) const {
        AddVectorBanner(out, p_.UsesInterrupts);
        out.push_back("\t.section .vectors ; at address 0");
        out.push_back(p_.LongJumps ? "\tjmp Main ; Reset vector" : "\trjmp Main ; Reset vector");
        if (p_.UsesInterrupts) {
            for (const TVectorSlot& slot : p_.Vectors)
                AppendVectorSlot(out, slot.Number, slot.Naming, p_.TwoWordSlots);
        }
        out.push_back("\t.section .text");
        if (p_.UsesInterrupts)
            AddServicesBanner(out, p_.TypeKnown);
    }

    void AddMain(TLines& out) const {
        const std::string& reg = p_.RegisterName;
        AddBanner(out, ";     M A I N    P R O G R A M    I N I T");
        out.push_back("Main:");
        if (p_.StackLow) {
            out.push_back("; Init stack");
            if (p_.StackHigh) {
                out.push_back("\tldi " + reg + ", hi8(RAMEND) ; Init MSB stack");
                out.push_back(Write({TStore::Out, *p_.StackHigh}));
            }
            out.push_back("\tldi " + reg + ", lo8(RAMEND) ; Init LSB stack");
            out.push_back(Write({TStore::Out, *p_.StackLow}));
        }
        for (const TPortPlan& port : p_.Ports) {
            const std::string letter(1, port.Letter);
            out.push_back("; Init Port " + letter);
            out.push_back("\tldi " + reg + "," + JoinDirectionTerms(port.Terms, t_.NumberedBits) +
                          " ; Direction Port " + letter);
            out.push_back(Write(port.Direction));
        }
        out.push_back("; [Add all other init routines here]");
        if (p_.UsesInterrupts) {
            out.push_back("\tldi " + reg + "," + p_.SleepValue + " ; enable sleep");
            out.push_back(Write(p_.Sleep));
            if (p_.EnablesInterruptLevels) {
                out.push_back("\tldi " + reg +
                              ",PMIC_HILVLEN_bm|PMIC_MEDLVLEN_bm|PMIC_LOLVLEN_bm ; enable all "
                              "interrupt levels");
                out.push_back(Write({TStore::Sts, "PMIC_CTRL"}));
            }
            out.push_back("\tsei");
        }
        AddBanner(out, ";         P R O G R A M    L O O P");
        out.push_back("Loop:");
        if (p_.UsesInterrupts) {
            out.push_back("\tsleep ; go to sleep");
            out.push_back("\tnop ; dummy for wake up");
        }
        out.insert(out.end(), {"\trjmp Loop ; go back to loop", ";", "; End of source code", ";"});
    }

private:
    // avr-libc's registers are data addresses, which "out" takes as I/O addresses through
    // _SFR_IO_ADDR(); the header's own are I/O addresses already.
    std::string Write(const TRegisterWrite& write) const {
        const std::string& reg = p_.RegisterName;
        if (write.Store == TStore::Sts)
            return "\tsts " + write.Register + "," + reg;
        if (t_.AvrLibc)
            return "\tout _SFR_IO_ADDR(" + write.Register + ")," + reg;
        return "\tout " + write.Register + "," + reg;
    }

    const TFramePlan& p_;
    const TGnuTarget& t_;
};

} // namespace

std::vector<std::string> WriteGnuFrame(const TFramePlan& plan, const TGnuTarget& target,
                                       std::string_view source) {
    const TGnuLines writer(plan, target);
    TLines out;
    out.reserve(256);
    writer.AddHead(out, source);
    writer.AddVectors(out);
    writer.AddMain(out);
    return out;
}

} // namespace quorvane
