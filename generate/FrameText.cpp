#include "generate/FrameText.h"

namespace quorvane::frametext {

void AddBanner(std::vector<std::string>& out, const char* title) {
    out.insert(out.end(), {";", RuleLine, title, RuleLine, ";"});
}

void AddTitleBlock(std::vector<std::string>& out) {
    out.insert(out.end(), {";", StarLine, "; * [Add Project title here]                 *",
                           "; * [Add more info on software version here] *",
                           "; * (C)20xx by [Add Copyright Info here]     *", StarLine, ";"});
}

void AddPlaceholderSections(std::vector<std::string>& out, const TFormatLines& format,
                            const std::vector<std::string>& constants,
                            const std::vector<std::string>& derived) {
    out.insert(out.end(), {";", RuleLine, ";   H A R D W A R E   I N F O R M A T I O N   ",
                           RuleLine, ";", "; [Add all hardware information here]"});
    AddBanner(out, ";      P O R T S   A N D   P I N S ");
    out.insert(out.end(), {"; [Add names for hardware ports and pins here]", format.PortOut,
                           format.PortIn, format.PortPin});
    AddBanner(out, ";    C O N S T A N T S   T O   C H A N G E ");
    out.insert(out.end(), {"; [Add all constants here that can be subject",
                           ";  to change by the user]", format.Constant});
    out.insert(out.end(), constants.begin(), constants.end());
    AddBanner(out, ";  F I X + D E R I V E D   C O N S T A N T S ");
    out.insert(out.end(), {"; [Add all constants here that are not subject",
                           ";  to change or calculated from constants]", format.Constant});
    out.insert(out.end(), derived.begin(), derived.end());
    AddBanner(out, ";   R E G I S T E R   D E F I N I T I O N S");
    out.insert(out.end(), {"; [Add all register names here, include info on",
                           ";  all used registers without specific names]", format.Register});
}

void AddVectorBanner(std::vector<std::string>& out, bool usesInterrupts) {
    out.push_back(RuleLine);
    out.push_back(usesInterrupts ? ";   R E S E T   A N D   I N T   V E C T O R S"
                                 : ";        R E S E T    V E C T O R");
    out.insert(out.end(), {RuleLine, ";"});
}

void AddServicesBanner(std::vector<std::string>& out, bool typeKnown) {
    if (!typeKnown)
        out.push_back(";");
    out.push_back(";");
    out.insert(out.end(), {RuleLine, ";     I N T E R R U P T   S E R V I C E S", RuleLine, ";",
                           "; [Add all interrupt service routines here]"});
}

} // namespace quorvane::frametext
