// The direction masks that "Update" builds from the pin boxes of port A and port B.
#include "generate/DirectionMask.h"

#include "tests/device/CoreTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane::test {
namespace {

struct TMaskRow : TNamedRow {
    char Port;
    TPinChecks Checked;
    std::string Expected;
};

class BuildDirMaskTest : public ::testing::TestWithParam<TMaskRow> {};

TEST_P(BuildDirMaskTest, JoinsTheCheckedPinsInAscendingOrder) {
    EXPECT_EQ(BuildDirMask(GetParam().Port, GetParam().Checked), GetParam().Expected);
}

constexpr bool X = true;
constexpr bool O = false;

INSTANTIATE_TEST_SUITE_P(
    Boxes, BuildDirMaskTest,
    ::testing::Values(
        TMaskRow{"NoBoxChecked", 'B', {O, O, O, O, O, O, O, O}, "0"},
        TMaskRow{"OnlyB3", 'B', {O, O, O, X, O, O, O, O}, "(1<<DDB3)"},
        TMaskRow{"B0B3B7", 'B', {X, O, O, X, O, O, O, X}, "(1<<DDB0)|(1<<DDB3)|(1<<DDB7)"},
        TMaskRow{"AllEightOfB",
                 'B',
                 {X, X, X, X, X, X, X, X},
                 "(1<<DDB0)|(1<<DDB1)|(1<<DDB2)|(1<<DDB3)|(1<<DDB4)|(1<<DDB5)|(1<<DDB6)|(1<<DDB7)"},
        TMaskRow{"A1A2", 'A', {O, X, X, O, O, O, O, O}, "(1<<DDA1)|(1<<DDA2)"},
        TMaskRow{"OnlyA0", 'A', {X, O, O, O, O, O, O, O}, "(1<<DDA0)"},
        TMaskRow{"OnlyB7", 'B', {O, O, O, O, O, O, O, X}, "(1<<DDB7)"},
        TMaskRow{"NoBoxCheckedOnA", 'A', {O, O, O, O, O, O, O, O}, "0"},
        TMaskRow{"B0B1", 'B', {X, X, O, O, O, O, O, O}, "(1<<DDB0)|(1<<DDB1)"},
        TMaskRow{"A6A7", 'A', {O, O, O, O, O, O, X, X}, "(1<<DDA6)|(1<<DDA7)"}),
    TRowName{});

} // namespace
} // namespace quorvane::test
