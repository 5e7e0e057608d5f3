// The macro table as avr-gcc's "-dM" writes it, and expansion over it: object-like and
// function-like macros, rescanning, pasting, a macro that names itself, and the registers that
// the reader tells from the expansion of <avr/sfr_defs.h>'s macros.
#include "avrlibc/MacroTable.h"
#include "avrlibc/DeviceRegisters.h"
#include "avrlibc/MacroValue.h"

#include <gtest/gtest.h>

#include <optional>

namespace quorvane {
namespace {

TEST(MacroTable, ReadsEachDefineLine) {
    const TMacroTable table = TMacroTable::Parse("#define ONE 1\n"
                                                 "#define ADD(a, b) ((a) + (b))\n"
                                                 "#define EMPTY \n"
                                                 "#define FIRST(a, ...) a\n"
                                                 "#define NONE() 5\n"
                                                 "#define SPACED (x) x\n"
                                                 "int not_a_define;\n"
                                                 "#define ONE 2\n");
    EXPECT_EQ(table.All().size(), 6u);
    ASSERT_NE(table.Find("ONE"), nullptr);
    EXPECT_EQ(table.Find("ONE")->Body, (std::vector<TToken>{{TTokenKind::Number, "2"}}));
    ASSERT_NE(table.Find("ADD"), nullptr);
    EXPECT_EQ(table.Find("ADD")->Parameters, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(table.Find("ADD")->Body.size(), 9u); // ( ( a ) + ( b ) )
    ASSERT_NE(table.Find("EMPTY"), nullptr);
    EXPECT_FALSE(table.Find("EMPTY")->Parameters);
    EXPECT_TRUE(table.Find("EMPTY")->Body.empty());
    EXPECT_EQ(table.Find("FIRST")->Parameters, (std::vector<std::string>{"a", "..."}));
    EXPECT_EQ(table.Find("NONE")->Parameters, std::vector<std::string>{});
    // A blank before "(" makes an object-like macro whose body starts with "(".
    EXPECT_FALSE(table.Find("SPACED")->Parameters);
    EXPECT_EQ(table.Find("not_a_define"), nullptr);
}

// What <avr/sfr_defs.h> leaves in assembler mode, and a few macros of every kind.
const char* const Definitions = "#define __SFR_OFFSET 0x20\n"
                                "#define _SFR_IO8(io_addr) ((io_addr) + __SFR_OFFSET)\n"
                                "#define _SFR_IO16(io_addr) ((io_addr) + __SFR_OFFSET)\n"
                                "#define _SFR_MEM8(mem_addr) (mem_addr)\n"
                                "#define _BV(bit) (1 << (bit))\n"
                                "#define _VECTOR(N) __vector_ ## N\n"
                                "#define DDRB _SFR_IO8(0x04)\n"
                                "#define SP _SFR_IO16(0x3D)\n"
                                "#define SREG _SFR_IO8(0x3F)\n"
                                "#define AVR_STATUS_REG SREG\n"
                                "#define OCR0A _SFR_MEM8(0x5F)\n"
                                "#define DDRH _SFR_MEM8(0x101)\n"
                                "#define RAMSTART (0x100)\n"
                                "#define RAMSIZE (0xA00)\n"
                                "#define RAMEND (RAMSTART + RAMSIZE - 1)\n"
                                "#define INT0_vect _VECTOR(1)\n"
                                "#define XL r26\n"
                                "#define SELF (SELF + 1)\n"
                                "#define PING PONG\n"
                                "#define PONG PING\n"
                                "#define CAT(a, b) a ## b\n"
                                "#define X12 42\n"
                                "#define PASTED CAT(X, 12)\n"
                                "#define FIRST(a, ...) a\n"
                                "#define SECOND(a, b) b\n"
                                "#define PASS(x) SECOND(x, 2)\n"
                                "#define KEEPS_TWO PASS(KEEPS_TWO)\n"
                                "#define NONE() 5\n"
                                "#define NAMES_A_FUNCTION DOUBLE\n"
                                "#define DOUBLE(x) ((x) * 2)\n"
                                "#define TWICE(x) ((x) + (x))\n"
                                "#define UNCLOSED _BV(3\n"
                                "#define TOO_MANY _BV(1, 2)\n"
                                "#define EMPTY \n";

TEST(MacroValue, ExpandsAsThePreprocessorDoes) {
    const TMacroTable table = TMacroTable::Parse(Definitions);
    const struct {
        const char* Expression;
        std::optional<std::int64_t> Value;
    } cases[] = {
        {"DDRB", 0x24},
        {"RAMEND", 0xAFF},
        {"_BV(3)", 8},
        {"_BV(_BV(1))", 4},
        {"PASTED", 42},             // "##" pastes X and 12 into X12
        {"FIRST(3, 4, 5)", 3},      // the variadic parameter takes the rest
        {"NONE()", 5},              //
        {"NAMES_A_FUNCTION(4)", 8}, // the expansion takes its arguments from what follows
        {"TWICE(TWICE(1))", 4},     // an argument expands before it is substituted
        {"DDRB - __SFR_OFFSET", 0x04},
        {"EMPTY 7", 7},
        {"INT0_vect", std::nullopt}, // __vector_1: no number
        {"XL", std::nullopt},        // r26
        {"KEEPS_TWO", 2},            // its own name stays, hidden, and SECOND drops it
        {"SELF", std::nullopt},      // expands once, then stays "SELF"
        {"PING", std::nullopt},      // the loop ends
        {"UNCLOSED", std::nullopt},  // arguments that do not close
        {"TOO_MANY", std::nullopt},  // more arguments than parameters
        {"_BV", std::nullopt},       // a function-like name without arguments
        {"UNDEFINED", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpressionValue(table, c.Expression), c.Value) << c.Expression;
    // MacroValue takes object-like macros only.
    EXPECT_EQ(MacroValue(table, "RAMSTART"), 0x100);
    EXPECT_EQ(MacroValue(table, "_BV"), std::nullopt);
    EXPECT_EQ(MacroValue(table, "NOT_DEFINED"), std::nullopt);
}

TEST(DeviceRegisters, TellsIoFromMemoryMappedRegisters) {
    const TMacroTable table = TMacroTable::Parse(Definitions);
    const struct {
        const char* Name;
        TRegisterSpace Space;
        std::uint32_t DataAddress;
        TStore Store;
        std::uint32_t HeaderAddress;
    } cases[] = {
        {"DDRB", TRegisterSpace::Io, 0x24, TStore::Out, 0x04},
        {"SP", TRegisterSpace::Io, 0x5D, TStore::Out, 0x3D},
        {"AVR_STATUS_REG", TRegisterSpace::Io, 0x5F, TStore::Out, 0x3F}, // names SREG
        // Memory-mapped, but at I/O address 0x3F: "out" reaches it.
        {"OCR0A", TRegisterSpace::Memory, 0x5F, TStore::Out, 0x5F},
        {"DDRH", TRegisterSpace::Memory, 0x101, TStore::Sts, 0x101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<TRegister> reg = FindRegister(table, c.Name);
        ASSERT_TRUE(reg);
        EXPECT_EQ(reg->Space, c.Space);
        EXPECT_EQ(reg->DataAddress, c.DataAddress);
        EXPECT_EQ(StoreOf(*reg), c.Store);
        EXPECT_EQ(HeaderAddressOf(*reg), c.HeaderAddress);
    }
    for (const char* notRegister : {"RAMEND", "_SFR_IO8", "XL", "INT0_vect", "PING", "NOPE"})
        EXPECT_FALSE(FindRegister(table, notRegister)) << notRegister;
    std::vector<std::string> names;
    for (const TRegister& reg : AllRegisters(table))
        names.push_back(reg.Name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"AVR_STATUS_REG", "DDRB", "DDRH", "OCR0A", "SP", "SREG"}));
}

// XMEGA's I/O space starts at data address 0: its memory-mapped CPU_SPL is in reach of "out".
TEST(DeviceRegisters, TakesTheDevicesOwnSfrOffset) {
    const TMacroTable table = TMacroTable::Parse("#define __SFR_OFFSET 0x00\n"
                                                 "#define _SFR_MEM8(mem_addr) (mem_addr)\n"
                                                 "#define CPU_SPL _SFR_MEM8(0x003D)\n"
                                                 "#define SLEEP_CTRL _SFR_MEM8(0x0048)\n");
    const std::optional<TRegister> spl = FindRegister(table, "CPU_SPL");
    const std::optional<TRegister> sleep = FindRegister(table, "SLEEP_CTRL");
    ASSERT_TRUE(spl && sleep);
    EXPECT_EQ(IoAddressOf(*spl), 0x3Du);
    EXPECT_EQ(StoreOf(*spl), TStore::Out);
    EXPECT_EQ(IoAddressOf(*sleep), std::nullopt);
    EXPECT_EQ(StoreOf(*sleep), TStore::Sts);
}

} // namespace
} // namespace quorvane
