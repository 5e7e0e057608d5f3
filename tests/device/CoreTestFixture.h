// The core keeps its device state in globals (CurrentAvr and the port table). Every test of the
// core starts from the state of a fresh program, so no test sees what another one left behind.
#pragma once

#include "device/IntU.h"
#include "device/PortsU.h"

#include <gtest/gtest.h>

namespace quorvane::test {

inline void ResetCoreState() {
    CurrentAvr = {};
    ClearPorts();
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

// GoogleTest names a parameterised case after its row.
struct TRowName {
    template <class TInfo> std::string operator()(const TInfo& info) const {
        return info.param.Name;
    }
};

} // namespace quorvane::test
