// The core keeps its device state in globals (CurrentAvr and the port table). Every test of the
// core starts from the state of a fresh program, so no test sees what another one left behind.
#pragma once

#include "device/IntU.h"
#include "device/PortsU.h"

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>

#include <string>
#include <vector>

namespace quorvane::test {

inline void ResetCoreState() {
    CurrentAvr = {};
    ClearPorts();
}

// The port table as text, one entry a slot in slot order: the letter, then the digits of its
// set pins ("B03" for port B with pins 0 and 3).
inline std::vector<std::string> PortTableText() {
    std::vector<std::string> slots;
    for (std::int32_t slot = 0; slot < PortCount; ++slot) {
        const TPortInfo& port = Ports[static_cast<std::size_t>(slot)];
        std::string text(1, port.Letter);
        for (std::size_t pin = 0; pin < 8; ++pin) {
            if (port.Pins[pin])
                text += static_cast<char>('0' + pin);
        }
        slots.push_back(text);
    }
    return slots;
}

class TCoreTest : public ::testing::Test {
protected:
    void SetUp() override { ResetCoreState(); }
    void TearDown() override { ResetCoreState(); }
};

template <class TRow> class TCoreParamTest : public ::testing::TestWithParam<TRow> {
protected:
    void SetUp() override { ResetCoreState(); }
    void TearDown() override { ResetCoreState(); }
};

// A row of a test table. GoogleTest names each case after its row and prints the row's name, not
// its bytes, when a case fails.
struct TNamedRow {
    std::string Name;
};

template <class TRow>
requires std::derived_from<TRow, TNamedRow>
void PrintTo(const TRow& row, std::ostream* out) {
    *out << row.Name;
}

struct TRowName {
    template <class TInfo> std::string operator()(const TInfo& info) const {
        return info.param.Name;
    }
};

} // namespace quorvane::test
