// The text that both writers share: the banners and the placeholder comments of the frame's
// sections, which read the same in either assembler's syntax.
#pragma once

#include <string>
#include <vector>

namespace quorvane::frametext {

inline constexpr const char* RuleLine = "; ============================================";
inline constexpr const char* StarLine = "; ********************************************";

// One banner: ";", the rule line, the spaced title, the rule line and ";" again.
void AddBanner(std::vector<std::string>& out, const char* title);

// The title block of placeholder comments, ";" to ";".
void AddTitleBlock(std::vector<std::string>& out);

// The example lines of the placeholder sections, in the writer's syntax.
struct TFormatLines {
    const char* PortOut;  // "; Format: .EQU Controlportout = PORTA"
    const char* PortIn;   // ";         .EQU Controlportin = PINA"
    const char* PortPin;  // ";         .EQU LedOutputPin = PORTA2"
    const char* Constant; // "; Format: .EQU const = $ABCD"
    const char* Register; // "; Format: .DEF rmp = R16"
};

// From the hardware banner to the register section's format line, with the frame's own
// constants and the values derived from them, already in the writer's syntax.
void AddPlaceholderSections(std::vector<std::string>& out, const TFormatLines& format,
                            const std::vector<std::string>& constants,
                            const std::vector<std::string>& derived);

// The banner of the vector section, for a frame with or without interrupts.
void AddVectorBanner(std::vector<std::string>& out, bool usesInterrupts);

// From the ";" after the vector table to the services' placeholder.
void AddServicesBanner(std::vector<std::string>& out, bool typeKnown);

} // namespace quorvane::frametext
