// Devices read from Debian's avr-libc, each chosen for a fact that needs its own handling: the
// vector table's size and slot width, SRAM or none, the stack registers, the sleep register,
// and the ports with the way their direction is written.
#include "avrlibc/AvrLibcDevice.h"
#include "tests/avrlibc/Toolchain.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvane {
namespace {

using TSram = std::optional<std::pair<std::uint32_t, std::uint32_t>>;

struct TDeviceCase {
    const char* Name;
    TCore Core;
    std::uint32_t Width;
    std::uint32_t Count;
    TSram Sram;
    std::optional<TStackPointer> Stack;
    std::optional<TSleepControl> Sleep;
    std::string Ports; // the letters, in order
};

const TStackPointer SplSph{"SPL", "SPH"};
const TSleepControl SmcrSleep{{TStore::Out, "SMCR"}, "1<<SE"};
const TSleepControl McucrSleep{{TStore::Out, "MCUCR"}, "1<<SE"};
// Named here rather than built inside the table: GCC 12 at -O3 takes the strings of a sleep
// control built in place in an aggregate's std::optional for uninitialized, falsely.
const TSleepControl McucsSleep{{TStore::Out, "MCUCS"}, "1<<SE"};
const TSleepControl McurSleep{{TStore::Out, "MCUR"}, "1<<SE"};
const TSleepControl XmegaSleep{{TStore::Sts, "SLEEP_CTRL"}, "SLEEP_SEN_bm"};

std::optional<std::pair<std::uint32_t, std::uint32_t>> SramOf(const TDevice& device) {
    if (!device.Sram)
        return std::nullopt;
    return std::pair{device.Sram->Start.value_or(0), device.Sram->End.value_or(0)};
}

std::string LettersOf(const TDevice& device) {
    std::string letters;
    for (const TDevicePort& port : device.Ports)
        letters += port.Letter;
    return letters;
}

TEST(AvrLibcDevice, ReadsEachDevicesFacts) {
    QUORVANE_NEEDS("avr-gcc");
    const TDeviceCase cases[] = {
        {"ATmega32U4", TCore::Classic, 2, 42, std::pair{0x100u, 0xAFFu}, SplSph, SmcrSleep,
         "BCDEF"},
        // Their io headers define _VECTORS_SIZE twice, under "#if": 104 and 112 bytes hold.
        {"ATmega168", TCore::Classic, 2, 25, std::pair{0x100u, 0x4FFu}, SplSph, SmcrSleep, "BCD"},
        {"ATmega644", TCore::Classic, 2, 27, std::pair{0x100u, 0x10FFu}, SplSph, SmcrSleep, "ABCD"},
        {"ATmega128", TCore::Classic, 2, 34, std::pair{0x100u, 0x10FFu}, SplSph, McucrSleep,
         "ABCDEFG"},
        // RAMEND below RAMSTART: no SRAM; the avr1 parts have no stack pointer either.
        {"AT90S1200", TCore::Classic, 1, 3, std::nullopt, std::nullopt, McucrSleep, "BD"},
        {"ATtiny11", TCore::Classic, 1, 4, std::nullopt, std::nullopt, McucrSleep, "B"},
        {"ATtiny28", TCore::Classic, 1, 5, std::nullopt, std::nullopt, McucsSleep, "ABD"},
        {"AT94K", TCore::Classic, 2, 35, std::pair{0x60u, 0xFFFu}, SplSph, McurSleep, "DE"},
        // No SE: no sleep to enable.
        {"AT86RF401", TCore::Classic, 1, 5, std::pair{0x60u, 0xDFu}, SplSph, std::nullopt, ""},
        {"M3000", TCore::Classic, 2, 0, std::pair{0x1000u, 0x1FFFu}, TStackPointer{"SPL", ""},
         std::nullopt, ""},
        // "jmp", but a 46-byte table of one-word slots.
        {"ATA5795", TCore::Classic, 1, 22, std::pair{0x100u, 0x2FFu}, SplSph, SmcrSleep, "BCD"},
        {"ATmega323", TCore::Classic, 2, 19, std::pair{0x60u, 0x85Fu}, SplSph, McucrSleep, "ABCD"},
        {"ATxmega128A1", TCore::Xmega, 2, 124, std::pair{0x2000u, 0x3FFFu},
         TStackPointer{"CPU_SPL", "CPU_SPH"}, XmegaSleep, "ABCDEFHJKQR"},
        {"ATtiny10", TCore::Reduced, 1, 10, std::pair{0x40u, 0x5Fu}, SplSph, SmcrSleep, "B"},
        {"ATmega2560", TCore::Classic, 2, 56, std::pair{0x200u, 0x21FFu}, SplSph, SmcrSleep,
         "ABCDEFGHJKL"},
    };
    for (const TDeviceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDevice device = ReadAvrLibcDevice(c.Name);
        EXPECT_EQ(device.Core, c.Core);
        EXPECT_EQ(device.Vectors.Width, c.Width);
        EXPECT_EQ(device.Vectors.Count, c.Count);
        EXPECT_EQ(SramOf(device), c.Sram);
        EXPECT_EQ(device.Stack, c.Stack);
        EXPECT_EQ(device.Sleep, c.Sleep);
        EXPECT_EQ(LettersOf(device), c.Ports);
    }
}

TEST(AvrLibcDevice, NamesTheDeviceForEveryTool) {
    QUORVANE_NEEDS("avr-gcc");
    const struct {
        const char* Asked;
        const char* Name;
        const char* DisplayName;
        const char* Mmcu;
        const char* AvrdudePart;
        const char* HeaderFileName;
        bool Typed;
    } cases[] = {
        {"atmega32u4", "ATMEGA32U4", "ATmega32U4", "atmega32u4", "m32u4", "m32U4def.inc", true},
        {"ATMEGA328", "ATMEGA328", "ATmega328", "atmega328", "m328", "m328def.inc", false},
        {"ATxmega128A1", "ATXMEGA128A1", "ATxmega128A1", "atxmega128a1", "x128a1",
         "ATxmega128A1def.inc", true},
        {"at90s8535", "AT90S8535", "AT90S8535", "at90s8535", "8535", "8535def.inc", true},
        {"ATA5782", "ATA5782", "ATA5782", "ata5782", "", "ata5782def.inc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Asked);
        const TDevice device = ReadAvrLibcDevice(c.Asked);
        EXPECT_EQ(device.Name, c.Name);
        EXPECT_EQ(device.DisplayName, c.DisplayName);
        EXPECT_EQ(device.Mmcu, c.Mmcu);
        EXPECT_EQ(device.AvrdudePart, c.AvrdudePart);
        EXPECT_EQ(device.HeaderFileName, c.HeaderFileName);
        EXPECT_EQ(device.Type.has_value(), c.Typed);
        EXPECT_EQ(device.Source, TFactSource::AvrLibc);
        EXPECT_TRUE(device.AvrLibcKnows);
        EXPECT_TRUE(device.BitsWithoutAvrLibcName.empty());
    }
}

const TDevicePort& PortOf(const TDevice& device, char letter) {
    const TDevicePort* port = FindPort(device, letter);
    if (port == nullptr)
        throw std::runtime_error(device.Name + " has no port " + letter);
    return *port;
}

TEST(AvrLibcDevice, WritesADirectionByOutInTheIoSpaceAndBySts) {
    QUORVANE_NEEDS("avr-gcc");
    const struct {
        const char* Device;
        char Letter;
        TRegisterWrite Direction;
        std::uint32_t Address; // as a header gives it
        unsigned long Pins;
        const char* Bit0;
    } cases[] = {
        {"ATmega32U4", 'B', {TStore::Out, "DDRB"}, 0x04, 0xFF, "DDB0"},
        {"ATmega32U4", 'C', {TStore::Out, "DDRC"}, 0x07, 0xC0, ""},
        {"ATmega32U4", 'E', {TStore::Out, "DDRE"}, 0x0D, 0x44, ""},
        {"ATmega2560", 'G', {TStore::Out, "DDRG"}, 0x13, 0x3F, "DDG0"},
        {"ATmega2560", 'H', {TStore::Sts, "DDRH"}, 0x101, 0xFF, "DDH0"},
        {"ATmega2560", 'J', {TStore::Sts, "DDRJ"}, 0x104, 0xFF, "DDJ0"},
        {"ATmega2560", 'K', {TStore::Sts, "DDRK"}, 0x107, 0xFF, "DDK0"},
        {"ATmega2560", 'L', {TStore::Sts, "DDRL"}, 0x10A, 0xFF, "DDL0"},
        {"ATmega128", 'F', {TStore::Sts, "DDRF"}, 0x61, 0xFF, "DDF0"},
        {"ATtiny10", 'B', {TStore::Out, "DDRB"}, 0x01, 0x0F, "DDB0"},
        {"ATxmega128A1", 'A', {TStore::Sts, "PORTA_DIR"}, 0x600, 0xFF, ""},
        {"ATxmega128A1", 'R', {TStore::Sts, "PORTR_DIR"}, 0x7E0, 0x03, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Device) + " port " + c.Letter);
        const TDevice device = ReadAvrLibcDevice(c.Device);
        const TDevicePort& port = PortOf(device, c.Letter);
        EXPECT_EQ(port.Direction, c.Direction);
        EXPECT_EQ(port.DirectionAddress, c.Address);
        EXPECT_EQ(port.Pins.to_ulong(), c.Pins);
        EXPECT_EQ(port.DirectionBits[0], c.Bit0);
        EXPECT_FALSE(port.InputOnly);
    }
}

// The ATtiny28's port A has no DDRA: its direction bits DDA0, DDA1 and DDA3 are in PACR, and
// PA2, which PORTA2 names, has none.
TEST(AvrLibcDevice, TakesThePortControlOfTheDirectionBits) {
    QUORVANE_NEEDS("avr-gcc");
    const TDevice device = ReadAvrLibcDevice("ATtiny28");
    const TDevicePort& port = PortOf(device, 'A');
    ASSERT_TRUE(port.Direction);
    EXPECT_EQ(port.Direction->Register, "PACR");
    EXPECT_EQ(port.Direction->Store, TStore::Out);
    EXPECT_EQ(port.DirectionAddress, 0x1Au);
    EXPECT_EQ(port.Pins.to_ulong(), 0x0Bu);
    EXPECT_EQ(port.DirectionBits,
              (std::array<std::string, 8>{"DDA0", "DDA1", "", "DDA3", "", "", "", ""}));
}

// A port without a direction register: pins fixed to output where PORTx is there, to input
// where only PINx is.
TEST(AvrLibcDevice, KeepsAPortWithoutDirectionRegister) {
    QUORVANE_NEEDS("avr-gcc");
    const struct {
        const char* Device;
        char Letter;
        bool InputOnly;
        unsigned long Pins;
    } cases[] = {
        {"ATtiny28", 'B', true, 0xFF}, // PINB alone
        {"ATmega103", 'C', false, 0xFF},
        {"ATmega103", 'F', true, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Device) + " port " + c.Letter);
        const TDevice device = ReadAvrLibcDevice(c.Device);
        const TDevicePort& port = PortOf(device, c.Letter);
        EXPECT_FALSE(port.Direction);
        EXPECT_FALSE(port.DirectionAddress);
        EXPECT_EQ(port.InputOnly, c.InputOnly);
        EXPECT_EQ(port.Pins.to_ulong(), c.Pins);
        EXPECT_EQ(port.DirectionBits, (std::array<std::string, 8>{}));
        EXPECT_FALSE(HasSettablePort(device, c.Letter));
    }
}

TEST(AvrLibcDevice, NamesTheVectorsByAvrLibcsNumbers) {
    QUORVANE_NEEDS("avr-gcc");
    const struct {
        const char* Device;
        const char* Vector;
        std::uint32_t Address;
        std::uint32_t End;
    } cases[] = {
        {"ATmega32U4", "INT0_vect", 2, 86},
        {"ATmega32U4", "TIMER4_FPF_vect", 84, 86},
        // _VECTOR(22) alone, without EE_READY_vect_num.
        {"ATmega128", "EE_READY_vect", 44, 70},
        // Named at the table's end, past the last slot.
        {"ATmega323", "SPM_RDY_vect", 40, 40},
        {"ATA5795", "SPMREADY_vect", 22, 23},
        {"ATtiny10", "ADC_vect", 10, 11},
        // The oldest parts name SIG_ vectors only.
        {"AT94K", "SIG_2WIRE_SERIAL", 70, 72},
        {"AT90C8534", "SIG_INTERRUPT0", 1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Device) + " " + c.Vector);
        const TDeviceVectors vectors = ReadAvrLibcDevice(c.Device).Vectors;
        const auto named = std::find_if(vectors.Names.begin(), vectors.Names.end(),
                                        [&](const TVectorName& v) { return v.Name == c.Vector; });
        ASSERT_NE(named, vectors.Names.end());
        EXPECT_EQ(named->Address, c.Address);
        EXPECT_EQ(vectors.End, c.End);
        EXPECT_GE(vectors.LargestAddress, c.Address);
    }
}

// Two names at one number both stay, in the order of their names, among the others by number.
TEST(AvrLibcDevice, KeepsEveryNameOfAVectorInAStableOrder) {
    QUORVANE_NEEDS("avr-gcc");
    const TDeviceVectors vectors = ReadAvrLibcDevice("AT43USB320").Vectors;
    std::vector<std::string> names;
    for (const TVectorName& vector : vectors.Names) {
        if (vector.Address >= 4 && vector.Address <= 8)
            names.push_back(vector.Name + "@" + std::to_string(vector.Address));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"SIG_INTERRUPT1@4", "SIG_INPUT_CAPTURE1@6",
                                               "SIG_TIMER1_CAPT1@6", "SIG_OUTPUT_COMPARE1A@8"}));
    EXPECT_EQ(vectors.LargestAddress, 24u);
}

TEST(AvrLibcDevice, StartsTheProgramWhereAvrGccLinksIt) {
    QUORVANE_NEEDS("avr-gcc");
    for (const char* name : {"ATA5782", "ATA5831", "ATA8210", "ATA8510"})
        EXPECT_EQ(ReadAvrLibcDevice(name).TextStart, 0x8000u) << name;
    for (const char* name : {"ATA5702M322", "ATmega32U4", "ATxmega128A1"})
        EXPECT_EQ(ReadAvrLibcDevice(name).TextStart, 0u) << name;
}

} // namespace
} // namespace quorvane
