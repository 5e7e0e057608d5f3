#include "avrlibc/AvraDevices.h"

#include "device/Text.h"

#include <algorithm>
#include <array>

namespace quorvane {

namespace {

// "avra --devices" of avra 1.4.2, in its order; a test holds it against the installed avra.
constexpr std::array<std::string_view, 81> AvraDevices = {
    "ATtiny4",      "ATtiny5",     "ATtiny9",    "ATtiny10",    "ATtiny11",    "ATtiny12",
    "ATtiny13",     "ATtiny13A",   "ATtiny15",   "ATtiny20",    "ATtiny22",    "ATtiny24",
    "ATtiny24A",    "ATtiny25",    "ATtiny26",   "ATtiny28",    "ATtiny44",    "ATtiny44A",
    "ATtiny45",     "ATtiny48",    "ATtiny84",   "ATtiny85",    "ATtiny88",    "ATtiny261A",
    "ATtiny461A",   "ATtiny861A",  "ATtiny2313", "ATtiny2313A", "ATtiny4313",  "AT90S1200",
    "AT90S2313",    "AT90S2323",   "AT90S2333",  "AT90S2343",   "AT90S4414",   "AT90S4433",
    "AT90S4434",    "AT90S8515",   "AT90C8534",  "AT90S8535",   "ATmega8",     "ATmega8A",
    "ATmega161",    "ATmega162",   "ATmega163",  "ATmega16",    "ATmega323",   "ATmega32",
    "ATmega603",    "ATmega103",   "ATmega104",  "ATmega128",   "ATmega128A",  "ATmega48",
    "ATmega48A",    "ATmega48P",   "ATmega48PA", "ATmega88",    "ATmega88A",   "ATmega88P",
    "ATmega88PA",   "ATmega168",   "ATmega168A", "ATmega168P",  "ATmega168PA", "ATmega328",
    "ATmega328P",   "ATmega328PB", "ATmega8515", "ATmega1280",  "ATmega164P",  "ATmega164PA",
    "ATmega324P",   "ATmega324PA", "ATmega644",  "ATmega644P",  "ATmega644PA", "ATmega1284P",
    "ATmega1284PA", "ATmega2560",  "AT94K",
};

} // namespace

bool AvraKnowsDevice(std::string_view name) {
    const std::string upper = UpperAscii(name);
    return std::any_of(AvraDevices.begin(), AvraDevices.end(),
                       [&](std::string_view device) { return UpperAscii(device) == upper; });
}

} // namespace quorvane
