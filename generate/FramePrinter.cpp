#include "generate/FramePrinter.h"

#include <algorithm>
#include <cctype>

namespace quorvane {

using namespace frametext;

std::vector<std::string> TFramePrinter::Print(const TFramePlan& plan) const {
    TLines out;
    out.reserve(256);
    AddPreamble(out, plan);
    AddHead(out, plan);
    AddVectors(out, plan);
    AddMain(out, plan);
    return out;
}

void TFramePrinter::AddPreamble(TLines&, const TFramePlan&) const {}

void TFramePrinter::AddVectorsEnd(TLines&) const {}

std::string TFramePrinter::IoOperand(const std::string& reg) const {
    return reg;
}

const std::vector<std::string>& TFramePrinter::NumberedBits() const {
    static const std::vector<std::string> none;
    return none;
}

std::string TFramePrinter::Write(const TRegisterWrite& write, const std::string& reg) const {
    if (write.Store == TStore::Sts)
        return "\tsts " + write.Register + "," + reg;
    return "\tout " + IoOperand(write.Register) + "," + reg;
}

std::string TFramePrinter::Read(const TRegisterWrite& read, const std::string& reg) const {
    if (read.Store == TStore::Sts)
        return "\tlds " + reg + "," + read.Register;
    return "\tin " + reg + "," + IoOperand(read.Register);
}

namespace {

bool LoadsRegister(const TInitStep& step) {
    using TOp = TInitStep::TOp;
    return step.Op == TOp::Load || step.Op == TOp::LoadLow || step.Op == TOp::LoadHigh ||
           step.Op == TOp::Fetch;
}

// A handler that loads the frame's register keeps it for the program that it interrupts: a push
// before its first instruction and a pop before its reti. Its loads and stores leave SREG alone.
std::vector<TInitStep> KeepingRegister(std::vector<TInitStep> handler, const std::string& reg) {
    if (std::none_of(handler.begin(), handler.end(), LoadsRegister) || handler.empty())
        return handler;
    const auto first = std::find_if(handler.begin(), handler.end(), [](const TInitStep& step) {
        return step.Op != TInitStep::TOp::Comment;
    });
    handler.insert(first, {TInitStep::TOp::Plain, "push " + reg, TStore::Out, {}});
    handler.insert(handler.end() - 1, {TInitStep::TOp::Plain, "pop " + reg, TStore::Out, {}});
    return handler;
}

} // namespace

// Each step of the routines, with its comment after " ; ".
void TFramePrinter::AddSteps(TLines& out, const TFramePlan& p,
                             const std::vector<TInitStep>& steps) const {
    const std::string& reg = p.RegisterName;
    for (const TInitStep& step : steps) {
        std::string line;
        switch (step.Op) {
        case TInitStep::TOp::Comment:
            out.push_back(step.Comment);
            continue;
        case TInitStep::TOp::Load:
            line = "\tldi " + reg + "," + step.Operand;
            break;
        case TInitStep::TOp::LoadLow:
            line = "\tldi " + reg + "," + LowByte(step.Operand);
            break;
        case TInitStep::TOp::LoadHigh:
            line = "\tldi " + reg + "," + HighByte(step.Operand);
            break;
        case TInitStep::TOp::Store:
            line = Write({step.Store, step.Operand}, reg);
            break;
        case TInitStep::TOp::Fetch:
            line = Read({step.Store, step.Operand}, reg);
            break;
        case TInitStep::TOp::And:
            line = "\tandi " + reg + "," + step.Operand;
            break;
        case TInitStep::TOp::Plain:
            line = "\t" + step.Operand;
            break;
        case TInitStep::TOp::StoreExample:
            out.push_back("; " + step.Comment + " " +
                          Write({step.Store, step.Operand}, "REG").substr(1));
            continue;
        }
        if (!step.Comment.empty())
            line += " ; " + step.Comment;
        out.push_back(line);
    }
}

// A derived constant's line: an equate, or a directive of assembly by condition.
std::string TFramePrinter::DirectiveLine(const TInitDirective& d) const {
    std::string line;
    switch (d.Kind) {
    case TInitDirective::TKind::Equ:
        line = Equate(d.Name, d.Text);
        break;
    case TInitDirective::TKind::If:
        line = ".if " + d.Text;
        break;
    case TInitDirective::TKind::Else:
        line = ".else";
        break;
    case TInitDirective::TKind::EndIf:
        line = ".endif";
        break;
    case TInitDirective::TKind::Error:
        line = ".error \"" + d.Text + "\"";
        break;
    }
    if (UpperCaseDirectives() && d.Kind != TInitDirective::TKind::Equ) {
        const std::size_t end = line.find(' ');
        for (std::size_t i = 0; i < std::min(end, line.size()); ++i)
            line[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
    }
    if (!d.Comment.empty())
        line += " ; " + d.Comment;
    return line;
}

void TFramePrinter::AddHead(TLines& out, const TFramePlan& p) const {
    AddTitleBlock(out);
    out.push_back("; Included header file for target AVR type");
    AddInclude(out, p);
    std::vector<std::string> constants;
    for (const TInitConstant& constant : p.Init.Constants)
        constants.push_back(Equate(constant.Name, constant.Value) + " ; " + constant.Comment);
    std::vector<std::string> derived;
    for (const TInitDirective& directive : p.Init.Derived)
        derived.push_back(DirectiveLine(directive));
    AddPlaceholderSections(out, Formats(), constants, derived);
    out.push_back(RegisterDefinition(p));
    AddBanner(out, ";       S R A M   D E F I N I T I O N S");
    if (p.Sram == TSramStart::None) {
        out.push_back("; This device has no SRAM: its header defines no SRAM_START");
    } else {
        AddSramStart(out, p);
        out.push_back(SramFormatLine());
    }
    out.push_back(";");
}

void TFramePrinter::AddVectors(TLines& out, const TFramePlan& p) const {
    AddVectorBanner(out, p.UsesInterrupts);
    AddCodeStart(out, p);
    out.push_back(p.LongJumps ? "\tjmp Main ; Reset vector" : "\trjmp Main ; Reset vector");
    if (p.UsesInterrupts) {
        for (const TVectorSlot& slot : p.Vectors) {
            if (p.Init.TickVector == slot.Number) {
                out.push_back(std::string(p.TwoWordSlots ? "\tjmp" : "\trjmp") +
                              " Tick ; Int vector " + std::to_string(slot.Number) + slot.Naming);
                continue;
            }
            out.push_back("\treti ; Int vector " + std::to_string(slot.Number) + slot.Naming);
            if (p.TwoWordSlots)
                out.push_back("\tnop");
        }
    }
    AddVectorsEnd(out);
    if (p.UsesInterrupts)
        AddServicesBanner(out, p.TypeKnown);
    if (p.UsesInterrupts && !p.Init.Handler.empty()) {
        out.push_back("Tick:");
        AddSteps(out, p, KeepingRegister(p.Init.Handler, p.RegisterName));
    }
}

void TFramePrinter::AddMain(TLines& out, const TFramePlan& p) const {
    const std::string& reg = p.RegisterName;
    AddBanner(out, ";     M A I N    P R O G R A M    I N I T");
    out.push_back("Main:");
    if (p.StackLow) {
        out.push_back("; Init stack");
        if (p.StackHigh) {
            out.push_back("\tldi " + reg + ", " + HighByte("RAMEND") + " ; Init MSB stack");
            out.push_back(Write({TStore::Out, *p.StackHigh}, reg));
        }
        out.push_back("\tldi " + reg + ", " + LowByte("RAMEND") + " ; Init LSB stack");
        out.push_back(Write({TStore::Out, *p.StackLow}, reg));
    }
    for (const TPortPlan& port : p.Ports) {
        const std::string letter(1, port.Letter);
        out.push_back("; Init Port " + letter);
        out.push_back("\tldi " + reg + "," + JoinDirectionTerms(port.Terms, NumberedBits()) +
                      " ; Direction Port " + letter);
        out.push_back(Write(port.Direction, reg));
    }
    AddSteps(out, p, p.Init.Steps);
    out.push_back("; [Add all other init routines here]");
    if (p.UsesInterrupts) {
        if (p.Sleep) {
            out.push_back("\tldi " + reg + "," + p.Sleep->EnableValue + " ; enable sleep");
            out.push_back(Write(p.Sleep->Register, reg));
        }
        if (p.EnablesInterruptLevels) {
            out.push_back("\tldi " + reg +
                          ",PMIC_HILVLEN_bm|PMIC_MEDLVLEN_bm|PMIC_LOLVLEN_bm ; enable all "
                          "interrupt levels");
            out.push_back(Write({TStore::Sts, "PMIC_CTRL"}, reg));
        }
        out.push_back("\tsei");
    }
    AddBanner(out, ";         P R O G R A M    L O O P");
    out.push_back("Loop:");
    if (p.UsesInterrupts) {
        out.push_back("\tsleep ; go to sleep");
        out.push_back("\tnop ; dummy for wake up");
    }
    out.push_back(std::string("\trjmp ") + LoopReference() + " ; go back to loop");
    out.insert(out.end(), {";", "; End of source code", ";"});
}

} // namespace quorvane
