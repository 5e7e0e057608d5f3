// The reader's rules on macro tables written here, for what Debian's avr-libc 2.0 has no device
// of: an AVR8X part with its virtual ports and SLPCTRL, a stack pointer named SP alone, and the
// edges of the vector table's rules.
#include "avrlibc/AvrLibcDevice.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

const char* const SfrDefinitions = "#define _SFR_IO8(io_addr) ((io_addr) + __SFR_OFFSET)\n"
                                   "#define _SFR_MEM8(mem_addr) (mem_addr)\n"
                                   "#define _SFR_MEM16(mem_addr) (mem_addr)\n"
                                   "#define _VECTOR(N) __vector_ ## N\n"
                                   "#define _VECTORS_SIZE 8\n";

TDevice DeviceOfText(const std::string& definitions) {
    TAvrLibcRead read;
    read.Device = {"ATtest1", "attest1"};
    read.Macros = TMacroTable::Parse(SfrDefinitions + definitions);
    return AvrLibcDeviceOf(read);
}

TEST(AvrLibcRules, AnAvr8xPartWritesItsVirtualPorts) {
    const TDevice device = DeviceOfText("#define __SFR_OFFSET 0x00\n"
                                        "#define __AVR_XMEGA__ 1\n"
                                        "#define VPORTA_DIR _SFR_MEM8(0x0000)\n"
                                        "#define VPORTC_DIR _SFR_MEM8(0x0008)\n"
                                        "#define PORTA_DIR _SFR_MEM8(0x0400)\n"
                                        "#define PORTB_DIR _SFR_MEM8(0x0420)\n"
                                        "#define PORTC_DIR _SFR_MEM8(0x0440)\n"
                                        "#define CPU_SPL _SFR_MEM8(0x003D)\n"
                                        "#define CPU_SPH _SFR_MEM8(0x003E)\n"
                                        "#define SLPCTRL_CTRLA _SFR_MEM8(0x0050)\n"
                                        "#define SLPCTRL_SEN_bm 0x01\n");
    EXPECT_EQ(device.Core, TCore::Avr8x);
    EXPECT_EQ(device.Stack, (TStackPointer{"CPU_SPL", "CPU_SPH"}));
    EXPECT_EQ(device.Sleep, (TSleepControl{{TStore::Sts, "SLPCTRL_CTRLA"}, "SLPCTRL_SEN_bm"}));
    // Port B has no virtual port here, so no direction that "out" reaches.
    ASSERT_EQ(device.Ports.size(), 2u);
    EXPECT_EQ(device.Ports[0].Letter, 'A');
    EXPECT_EQ(device.Ports[0].Direction, (TRegisterWrite{TStore::Out, "VPORTA_DIR"}));
    EXPECT_EQ(device.Ports[1].Letter, 'C');
    EXPECT_EQ(device.Ports[1].Direction, (TRegisterWrite{TStore::Out, "VPORTC_DIR"}));
    EXPECT_EQ(device.Ports[1].DirectionAddress, 0x08u);
    EXPECT_EQ(device.Ports[1].Pins.to_ulong(), 0xFFu);
}

TEST(AvrLibcRules, TakesTheStackPointerAsItIsNamed) {
    const struct {
        const char* Definitions;
        std::optional<TStackPointer> Stack;
    } cases[] = {
        {"#define SPL _SFR_IO8(0x3D)\n#define SPH _SFR_IO8(0x3E)\n", TStackPointer{"SPL", "SPH"}},
        {"#define SPL _SFR_IO8(0x3D)\n", TStackPointer{"SPL", ""}},
        {"#define SP _SFR_IO8(0x3D)\n", TStackPointer{"SP", ""}},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceOfText(std::string("#define __SFR_OFFSET 0x20\n") + c.Definitions).Stack,
                  c.Stack)
            << c.Definitions;
    }
}

TEST(AvrLibcRules, SizesTheVectorTable) {
    const struct {
        const char* Definitions;
        std::uint32_t Width;
        std::uint32_t Count;
        std::optional<std::uint32_t> End;
    } cases[] = {
        {"#define _VECTORS_SIZE (26 * 4)\n#define __AVR_HAVE_JMP_CALL__ 1\n", 2, 25, 52},
        {"#define _VECTORS_SIZE (26 * 2)\n", 1, 25, 26},
        {"#define _VECTORS_SIZE 46\n#define __AVR_HAVE_JMP_CALL__ 1\n", 1, 22, 23},
        {"#define _VECTORS_SIZE 0\n#define __AVR_HAVE_JMP_CALL__ 1\n", 2, 0, 0},
    };
    for (const auto& c : cases) {
        const TDevice device = DeviceOfText(c.Definitions);
        EXPECT_EQ(device.Vectors.Width, c.Width) << c.Definitions;
        EXPECT_EQ(device.Vectors.Count, c.Count) << c.Definitions;
        EXPECT_EQ(device.Vectors.End, c.End) << c.Definitions;
    }
}

// "_vect_num" and "_VECTOR(N)" name vectors; SIG_ names count only where no "_vect" does.
TEST(AvrLibcRules, NamesVectorsByEitherMacro) {
    const TDevice device = DeviceOfText("#define INT0_vect_num 1\n"
                                        "#define INT0_vect _VECTOR(1)\n"
                                        "#define EE_READY_vect _VECTOR(3)\n"
                                        "#define SIG_INTERRUPT0 _VECTOR(1)\n"
                                        "#define ADC_vect_num 2\n");
    std::vector<std::string> names;
    for (const TVectorName& vector : device.Vectors.Names)
        names.push_back(vector.Name + "@" + std::to_string(vector.Address));
    EXPECT_EQ(names, (std::vector<std::string>{"INT0_vect@1", "ADC_vect@2", "EE_READY_vect@3"}));
}

} // namespace
} // namespace quorvane
