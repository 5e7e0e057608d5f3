// The port table: which ports, and which pins of each, the header read last has named. The
// scanner clears it and feeds it every port-pin symbol; the window and the frame ask it about
// ports A and B afterwards. The table grows as letters arrive, so port A or B is never lost
// behind other letters; it holds each letter once, so it never exceeds 256 slots.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvane {

struct TPortInfo {
    char Letter = 0;
    std::array<bool, 8> Pins{};
};

// Slots 1 to PortCount are Ports[0] to Ports[PortCount - 1], letters in order of arrival.
extern std::vector<TPortInfo> Ports;
extern std::int32_t PortCount;

void ClearPorts();

// Records a symbol such as "PORTB3". Anything that is not six characters starting with "PORT"
// is ignored. A sixth character outside "0" to "7" still records the port letter but sets no
// pin flag, since the table has no flag for it.
void NotePortSymbol(std::string_view symbol);

// The same rule on a table of one's own (a part of a file scanned apart), and that table's
// ports and pins noted in the port table as if their symbols came in its order.
void NotePortSymbolIn(std::vector<TPortInfo>& table, std::string_view symbol);
void NotePortTable(const std::vector<TPortInfo>& table);

bool PortExists(char letter);
bool PinExists(char letter, std::uint8_t pin);

} // namespace quorvane
