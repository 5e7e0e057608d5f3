// The expression evaluator on its own: C's operators and precedence as "#if" computes them, the
// literals and casts of avr-libc's headers, and the expressions that have no value.
#include "avrlibc/IntegerExpression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace quorvane {
namespace {

struct TCase {
    const char* Expression;
    std::optional<std::int64_t> Value;
};

std::optional<std::int64_t> Evaluate(const char* expression) {
    return EvaluateTokens(SplitTokens(expression));
}

TEST(IntegerExpression, ComputesAsThePreprocessorDoes) {
    const TCase cases[] = {
        // Literals, as avr-libc writes them.
        {"42", 42},
        {"0x3F", 63},
        {"0X3f", 63}, // the ATtiny4's "_SFR_IO8(0X00)"
        {"017", 15},
        {"0", 0},
        {"0b101", 5},
        {"10UL", 10},
        {"0x10000ul", 0x10000},
        // Precedence and grouping.
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"10 - 4 - 3", 3},
        {"1 << 2 + 1", 8},
        {"1 | 2 ^ 3 & 6", 1 | (2 ^ (3 & 6))},
        {"2 + 3 == 5", 1},
        {"1 < 2 == 1", 1},
        {"(43 * 4)", 172},         // _VECTORS_SIZE of the ATmega32U4
        {"(0x02<<1)", 4},          // SLEEP_MODE_PWR_DOWN
        {"((0x04) + 0x20)", 0x24}, // DDRB through _SFR_IO8
        // Each operator.
        {"7 % 3", 1},
        {"-7 / 2", -3},
        {"-7 % 2", -1},
        {"0x100 >> 4", 16},
        {"-16 >> 2", -4},
        {"~0", -1},
        {"!0", 1},
        {"!5", 0},
        {"-(3)", -3},
        {"+3", 3},
        {"5 & 3", 1},
        {"5 | 3", 7},
        {"5 ^ 3", 6},
        {"3 < 4", 1},
        {"4 <= 4", 1},
        {"4 > 5", 0},
        {"5 >= 6", 0},
        {"2 != 2", 0},
        {"1 && 0", 0},
        {"2 && 3", 1},
        {"0 || 3", 1},
        {"0 || 0", 0},
        {"1 ? 2 : 3", 2},
        {"0 ? 2 : 3", 3},
        {"0 ? 1 : 0 ? 2 : 4", 4},
        // Casts truncate to the type's width on AVR, where int has 16 bits.
        {"(unsigned char)~(1 << 0)", 0xFE}, // FUSE_CKSEL0 of <avr/fuse.h>
        {"(uint8_t)0x1FF", 0xFF},
        {"(int8_t)0xFF", -1},
        {"(signed char)0x80", -128},
        {"(unsigned int)0x12345", 0x2345},
        {"(int)0x8000", -0x8000},
        {"(unsigned long)-1", 0xFFFFFFFF},
        {"(uint16_t)(0x1234 + 0xF000)", 0x0234},
        // The arm that "&&", "||" and "?:" skip may be undefined, as in C.
        {"0 && (1 / 0)", 0},
        {"1 || (1 / 0)", 1},
        {"1 ? 5 : 1 / 0", 5},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Evaluate(c.Expression), c.Value) << c.Expression;
}

TEST(IntegerExpression, HasNoValueWhereCWouldHaveNone) {
    for (const char* expression : {
             "",        // nothing
             "1 / 0",   // undefined
             "1 % 0",   //
             "1 << 64", //
             "1 << -1", //
             "1 ? 1 / 0 : 2",
             "FOO",                     // an identifier that no macro replaced
             "__vector_1",              // what _VECTOR(1) expands to
             "r26",                     // avr-libc's XL in assembler mode
             "1 +",                     // incomplete
             "(1",                      //
             "1)",                      //
             "1 2",                     // two expressions
             "1 ? 2",                   //
             "0x",                      // no digits
             "09",                      // no octal digit
             "0xG",                     //
             "(foo)1",                  // a cast to no integer type
             "99999999999999999999999", // past 64 bits
             "\"text\"",                // a string
         })
        EXPECT_EQ(Evaluate(expression), std::nullopt) << expression;
}

} // namespace
} // namespace quorvane
