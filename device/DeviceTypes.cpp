#include "device/DeviceTypes.h"

namespace quorvane {

// Several neighbours are out of alphabetical order ("ATMEGA8A" before "ATMEGA8"); the order is
// the listing order and the search order, so it stays as it is.
const std::array<TTypeRow, AvrTypeCount> AvrTypes = {{
    {"AT90S1200", "1200", 3, false},
    {"AT90S2313", "2313", 10, false},
    {"AT90S2323", "2323", 2, false},
    {"AT90S2343", "2343", 2, false},
    {"AT90S4414", "4414", 12, false},
    {"AT90S4433", "4433", 13, false},
    {"AT90S4434", "4434", 16, false},
    {"AT90S8515", "8515", 12, false},
    {"AT90S8535", "8535", 16, false},
    {"AT86RF401", "at86RF401", 2, true},
    {"ATXMEGA64A1", "ATxmega64A1", 44, true},
    {"ATXMEGA64A3", "ATxmega64A3", 35, true},
    {"ATXMEGA128A1", "ATxmega128A1", 44, true},
    {"ATXMEGA128A3", "ATxmega128A3", 35, true},
    {"ATXMEGA256A3B", "ATxmega256A3B", 33, true},
    {"ATXMEGA256A3", "ATxmega256A3", 35, true},
    {"AT90CAN32", "can32", 36, true},
    {"AT90CAN64", "can64", 36, true},
    {"AT90CAN128", "can128", 36, true},
    {"ATMEGA8A", "m8A", 18, false},
    {"ATMEGA8", "m8", 18, false},
    {"ATMEGA16A", "m16A", 20, true},
    {"ATMEGA16", "m16", 20, true},
    {"ATMEGA16HVA", "m16HVA", 20, true},
    {"ATMEGA16U4", "m16U4", 42, true},
    {"ATMEGA32A", "m32A", 20, true},
    {"ATMEGA32C1", "m32C1", 30, true},
    {"ATMEGA32", "m32", 20, true},
    {"ATMEGA32HVB", "m32HVB", 20, true},
    {"ATMEGA32M1", "m32M1", 30, true},
    {"ATMEGA32U4", "m32U4", 42, true},
    {"ATMEGA32U6", "m32U6", 37, true},
    {"ATMEGA48", "m48", 25, false},
    {"ATMEGA48P", "m48P", 25, false},
    {"ATMEGA48PA", "m48PA", 25, false},
    {"ATMEGA64A", "m64A", 34, true},
    {"ATMEGA88", "m88", 25, false},
    {"ATMEGA88PA", "m88PA", 25, false},
    {"ATMEGA88P", "m88P", 25, false},
    {"ATMEGA103", "m103", 23, true},
    {"ATMEGA128A", "m128A", 34, true},
    {"ATMEGA128", "m128", 34, true},
    {"ATMEGA161", "m161", 20, true},
    {"ATMEGA162", "m162", 27, true},
    {"ATMEGA163", "m163", 17, true},
    {"ATMEGA164P", "m164P", 30, true},
    {"ATMEGA164PA", "m164PA", 30, true},
    {"ATMEGA165", "m165", 21, true},
    {"ATMEGA165P", "m165P", 21, true},
    {"ATMEGA168", "m168", 25, true},
    {"ATMEGA168PA", "m168PA", 25, true},
    {"ATMEGA168P", "m168P", 25, true},
    {"ATMEGA169", "m169", 22, true},
    {"ATMEGA169P", "m169P", 22, true},
    {"ATMEGA323", "m323", 19, true},
    {"ATMEGA324PA", "m324PA", 30, true},
    {"ATMEGA324P", "m324P", 30, true},
    {"ATMEGA325", "m325", 24, true},
    {"ATMEGA325P", "m325P", 24, true},
    {"ATMEGA328P", "m328P", 25, true},
    {"ATMEGA329", "m329", 24, true},
    {"ATMEGA329P", "m329P", 24, true},
    {"ATMEGA406", "m406", 22, true},
    {"ATMEGA640", "m640", 56, true},
    {"ATMEGA644", "m644", 27, true},
    {"ATMEGA644P", "m644P", 30, true},
    {"ATMEGA645", "m645", 24, true},
    {"ATMEGA649", "m649", 24, true},
    {"ATMEGA1280", "m1280", 56, true},
    {"ATMEGA1281", "m1281", 56, true},
    {"ATMEGA1284P", "m1284P", 34, true},
    {"ATMEGA2560", "m2560", 56, true},
    {"ATMEGA2561", "m2561", 56, true},
    {"ATMEGA3250", "m3250", 24, true},
    {"ATMEGA3250P", "m3250P", 24, true},
    {"ATMEGA3290", "m3290", 24, true},
    {"ATMEGA3290P", "m3290P", 24, true},
    {"ATMEGA6450", "m6450", 24, true},
    {"ATMEGA6490", "m6490", 23, true},
    {"ATMEGA8515", "m8515", 16, false},
    {"ATMEGA8535", "m8535", 20, false},
    {"AT90PWM2B", "pwm2B", 31, false},
    {"AT90PWM2", "pwm2", 31, false},
    {"AT90PWM3B", "pwm3B", 31, false},
    {"AT90PWM3", "pwm3", 31, false},
    {"AT90PWM216", "pwm216", 31, true},
    {"AT90PWM316", "pwm316", 31, true},
    {"ATTINY10", "tn10", 0, false},
    {"ATTINY11", "tn11", 4, false},
    {"ATTINY12", "tn12", 5, false},
    {"ATTINY13A", "tn13A", 9, false},
    {"ATTINY13", "tn13", 9, false},
    {"ATTINY15", "tn15", 8, false},
    {"ATTINY22", "tn22", 2, false},
    {"ATTINY24", "tn24", 16, false},
    {"ATTINY25", "tn25", 14, false},
    {"ATTINY26", "tn26", 11, false},
    {"ATTINY28", "tn28", 4, false},
    {"ATTINY43", "tn43", 15, false},
    {"ATTINY44", "tn44", 16, false},
    {"ATTINY45", "tn45", 14, false},
    {"ATTINY48", "tn48", 19, false},
    {"ATTINY84", "tn84", 16, false},
    {"ATTINY85", "tn85", 14, false},
    {"ATTINY88", "tn88", 19, false},
    {"ATTINY167", "tn167", 19, true},
    {"ATTINY261", "tn261", 18, false},
    {"ATTINY461", "tn461", 18, false},
    {"ATTINY861", "tn861", 18, false},
    {"ATTINY2313", "tn2313", 18, false},
    {"AT90USB64", "usb64", 37, true},
    {"AT90USB82", "usb82", 28, true},
    {"AT90USB128", "usb128", 37, true},
    {"AT90USB162", "usb162", 28, true},
    {"AT90USB646", "usb646", 28, true},
    {"AT90USB647", "usb647", 28, true},
    {"AT90USB1286", "usb1286", 28, true},
    {"AT90USB1287", "usb1287", 28, true},
}};

std::optional<TTypeRow> FindAvrType(std::string_view name) {
    for (const TTypeRow& row : AvrTypes) {
        if (row.Name == name)
            return row;
    }
    return std::nullopt;
}

std::string HeaderFileNameOf(const TTypeRow& avr) {
    return avr.HeaderStem + "def.inc";
}

std::vector<std::string> SelectAvrTypes(std::string_view prefix) {
    std::vector<std::string> names;
    for (const TTypeRow& row : AvrTypes) {
        if (std::string_view(row.Name).substr(0, prefix.size()) == prefix)
            names.push_back(row.Name);
    }
    return names;
}

} // namespace quorvane
