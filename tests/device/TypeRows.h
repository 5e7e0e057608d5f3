// The 118 device types as the product's type table lists them: name, header stem, vectors after
// the reset vector, and whether every vector slot is two words wide. Kept here as plain data so
// that the tests check the core's table, and what is built from it, against the list itself.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quorvane::test {

struct TTypeRow {
    int Row;
    std::string_view Name;
    std::string_view HeaderStem;
    std::int32_t IntVectors;
    bool LongJumps;
};

inline constexpr std::array<TTypeRow, 118> TypeRows = {{
    {1, "AT90S1200", "1200", 3, false},
    {2, "AT90S2313", "2313", 10, false},
    {3, "AT90S2323", "2323", 2, false},
    {4, "AT90S2343", "2343", 2, false},
    {5, "AT90S4414", "4414", 12, false},
    {6, "AT90S4433", "4433", 13, false},
    {7, "AT90S4434", "4434", 16, false},
    {8, "AT90S8515", "8515", 12, false},
    {9, "AT90S8535", "8535", 16, false},
    {10, "AT86RF401", "at86RF401", 2, true},
    {11, "ATXMEGA64A1", "ATxmega64A1", 44, true},
    {12, "ATXMEGA64A3", "ATxmega64A3", 35, true},
    {13, "ATXMEGA128A1", "ATxmega128A1", 44, true},
    {14, "ATXMEGA128A3", "ATxmega128A3", 35, true},
    {15, "ATXMEGA256A3B", "ATxmega256A3B", 33, true},
    {16, "ATXMEGA256A3", "ATxmega256A3", 35, true},
    {17, "AT90CAN32", "can32", 36, true},
    {18, "AT90CAN64", "can64", 36, true},
    {19, "AT90CAN128", "can128", 36, true},
    {20, "ATMEGA8A", "m8A", 18, false},
    {21, "ATMEGA8", "m8", 18, false},
    {22, "ATMEGA16A", "m16A", 20, true},
    {23, "ATMEGA16", "m16", 20, true},
    {24, "ATMEGA16HVA", "m16HVA", 20, true},
    {25, "ATMEGA16U4", "m16U4", 42, true},
    {26, "ATMEGA32A", "m32A", 20, true},
    {27, "ATMEGA32C1", "m32C1", 30, true},
    {28, "ATMEGA32", "m32", 20, true},
    {29, "ATMEGA32HVB", "m32HVB", 20, true},
    {30, "ATMEGA32M1", "m32M1", 30, true},
    {31, "ATMEGA32U4", "m32U4", 42, true},
    {32, "ATMEGA32U6", "m32U6", 37, true},
    {33, "ATMEGA48", "m48", 25, false},
    {34, "ATMEGA48P", "m48P", 25, false},
    {35, "ATMEGA48PA", "m48PA", 25, false},
    {36, "ATMEGA64A", "m64A", 34, true},
    {37, "ATMEGA88", "m88", 25, false},
    {38, "ATMEGA88PA", "m88PA", 25, false},
    {39, "ATMEGA88P", "m88P", 25, false},
    {40, "ATMEGA103", "m103", 23, true},
    {41, "ATMEGA128A", "m128A", 34, true},
    {42, "ATMEGA128", "m128", 34, true},
    {43, "ATMEGA161", "m161", 20, true},
    {44, "ATMEGA162", "m162", 27, true},
    {45, "ATMEGA163", "m163", 17, true},
    {46, "ATMEGA164P", "m164P", 30, true},
    {47, "ATMEGA164PA", "m164PA", 30, true},
    {48, "ATMEGA165", "m165", 21, true},
    {49, "ATMEGA165P", "m165P", 21, true},
    {50, "ATMEGA168", "m168", 25, true},
    {51, "ATMEGA168PA", "m168PA", 25, true},
    {52, "ATMEGA168P", "m168P", 25, true},
    {53, "ATMEGA169", "m169", 22, true},
    {54, "ATMEGA169P", "m169P", 22, true},
    {55, "ATMEGA323", "m323", 19, true},
    {56, "ATMEGA324PA", "m324PA", 30, true},
    {57, "ATMEGA324P", "m324P", 30, true},
    {58, "ATMEGA325", "m325", 24, true},
    {59, "ATMEGA325P", "m325P", 24, true},
    {60, "ATMEGA328P", "m328P", 25, true},
    {61, "ATMEGA329", "m329", 24, true},
    {62, "ATMEGA329P", "m329P", 24, true},
    {63, "ATMEGA406", "m406", 22, true},
    {64, "ATMEGA640", "m640", 56, true},
    {65, "ATMEGA644", "m644", 27, true},
    {66, "ATMEGA644P", "m644P", 30, true},
    {67, "ATMEGA645", "m645", 24, true},
    {68, "ATMEGA649", "m649", 24, true},
    {69, "ATMEGA1280", "m1280", 56, true},
    {70, "ATMEGA1281", "m1281", 56, true},
    {71, "ATMEGA1284P", "m1284P", 34, true},
    {72, "ATMEGA2560", "m2560", 56, true},
    {73, "ATMEGA2561", "m2561", 56, true},
    {74, "ATMEGA3250", "m3250", 24, true},
    {75, "ATMEGA3250P", "m3250P", 24, true},
    {76, "ATMEGA3290", "m3290", 24, true},
    {77, "ATMEGA3290P", "m3290P", 24, true},
    {78, "ATMEGA6450", "m6450", 24, true},
    {79, "ATMEGA6490", "m6490", 23, true},
    {80, "ATMEGA8515", "m8515", 16, false},
    {81, "ATMEGA8535", "m8535", 20, false},
    {82, "AT90PWM2B", "pwm2B", 31, false},
    {83, "AT90PWM2", "pwm2", 31, false},
    {84, "AT90PWM3B", "pwm3B", 31, false},
    {85, "AT90PWM3", "pwm3", 31, false},
    {86, "AT90PWM216", "pwm216", 31, true},
    {87, "AT90PWM316", "pwm316", 31, true},
    {88, "ATTINY10", "tn10", 0, false},
    {89, "ATTINY11", "tn11", 4, false},
    {90, "ATTINY12", "tn12", 5, false},
    {91, "ATTINY13A", "tn13A", 9, false},
    {92, "ATTINY13", "tn13", 9, false},
    {93, "ATTINY15", "tn15", 8, false},
    {94, "ATTINY22", "tn22", 2, false},
    {95, "ATTINY24", "tn24", 16, false},
    {96, "ATTINY25", "tn25", 14, false},
    {97, "ATTINY26", "tn26", 11, false},
    {98, "ATTINY28", "tn28", 4, false},
    {99, "ATTINY43", "tn43", 15, false},
    {100, "ATTINY44", "tn44", 16, false},
    {101, "ATTINY45", "tn45", 14, false},
    {102, "ATTINY48", "tn48", 19, false},
    {103, "ATTINY84", "tn84", 16, false},
    {104, "ATTINY85", "tn85", 14, false},
    {105, "ATTINY88", "tn88", 19, false},
    {106, "ATTINY167", "tn167", 19, true},
    {107, "ATTINY261", "tn261", 18, false},
    {108, "ATTINY461", "tn461", 18, false},
    {109, "ATTINY861", "tn861", 18, false},
    {110, "ATTINY2313", "tn2313", 18, false},
    {111, "AT90USB64", "usb64", 37, true},
    {112, "AT90USB82", "usb82", 28, true},
    {113, "AT90USB128", "usb128", 37, true},
    {114, "AT90USB162", "usb162", 28, true},
    {115, "AT90USB646", "usb646", 28, true},
    {116, "AT90USB647", "usb647", 28, true},
    {117, "AT90USB1286", "usb1286", 28, true},
    {118, "AT90USB1287", "usb1287", 28, true},
}};

// The row of `name`, or nullptr.
inline const TTypeRow* FindTypeRow(std::string_view name) {
    for (const TTypeRow& row : TypeRows) {
        if (row.Name == name)
            return &row;
    }
    return nullptr;
}

} // namespace quorvane::test
