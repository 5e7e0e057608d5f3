// The data-direction expression that the frame loads into DDRA or DDRB, built from the eight
// output boxes of one port: "0", or the checked pins' terms "(1<<DDB0)|(1<<DDB3)" in ascending
// pin order.
#pragma once

#include <array>
#include <string>

namespace quorvane {

using TPinChecks = std::array<bool, 8>;

// `port` is 'A' or 'B'; checked[n] is the box of pin n.
std::string BuildDirMask(char port, const TPinChecks& checked);

} // namespace quorvane
