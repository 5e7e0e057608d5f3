// The frame in the syntax of Atmel's AVR assembler (avrasm2, avra): the plan's decisions in its
// directives (".INCLUDE", ".DEF", ".DSEG", ".CSEG", ".ORG") and instructions, line by line.
#pragma once

#include "generate/FramePlan.h"

#include <string>
#include <vector>

namespace quorvane {

std::vector<std::string> WriteAvrasmFrame(const TFramePlan& plan);

} // namespace quorvane
