// The header written from avr-libc, read back by the header scanner: for every device the
// scanner finds the facts that the reader found, so that a frame planned from the header and
// one planned from avr-libc agree.
#include "avrlibc/AvrLibcDevice.h"
#include "avrlibc/AvrasmHeader.h"
#include "header/LineScanner.h"
#include "tests/avrlibc/Toolchain.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

void ExpectStackRead(const THeader& header, const TDevice& device) {
    const std::string low = device.Stack ? device.Stack->Low : "";
    const std::string high = device.Stack ? device.Stack->High : "";
    if (low == "CPU_SPL") {
        EXPECT_TRUE(header.Registers.CPU_SPL);
        EXPECT_EQ(header.Registers.CPU_SPH, high == "CPU_SPH");
    } else {
        EXPECT_EQ(header.HasSPL, low == "SPL");
        EXPECT_EQ(header.HasSPH, high == "SPH");
    }
}

void ExpectSleepRead(const THeader& header, const TDevice& device) {
    if (!device.Sleep)
        return;
    const std::string& reg = device.Sleep->Register.Register;
    const TRegisterNames& names = header.Registers;
    if (reg == "SMCR")
        EXPECT_TRUE(names.SMCR);
    else if (reg == "MCUCR")
        EXPECT_TRUE(names.MCUCR && !names.SMCR);
    else if (reg == "MCUCS")
        EXPECT_TRUE(names.MCUCS && !names.MCUCR && !names.SMCR);
    else if (reg == "SLEEP_CTRL")
        EXPECT_TRUE(names.SLEEP_CTRL);
    else if (reg == "MCUR") // the AT94K's
        EXPECT_TRUE(names.MCUR && !names.MCUCS && !names.MCUCR && !names.SMCR);
    else
        ADD_FAILURE() << "sleep register " << reg;
}

void ExpectVectorsRead(const THeader& header, const TDevice& device) {
    EXPECT_EQ(header.Vectors.IntVectorsSize, device.Vectors.End);
    ASSERT_EQ(header.Vectors.Equates.size(), device.Vectors.Names.size());
    for (std::size_t i = 0; i < device.Vectors.Names.size(); ++i) {
        EXPECT_EQ(header.Vectors.Equates[i].Name, VectorEquateName(device.Vectors.Names[i].Name));
        EXPECT_EQ(header.Vectors.Equates[i].Value, device.Vectors.Names[i].Address);
    }
}

void ExpectPortsRead(const THeader& header, const TDevice& device, const TMacroTable& macros) {
    for (const TDevicePort& port : device.Ports) {
        SCOPED_TRACE(std::string("port ") + port.Letter);
        const TPortEquates* names = PortEquatesOf(header, port.Letter);
        ASSERT_NE(names, nullptr);
        if (!HasClassicIo(device.Core)) {
            EXPECT_TRUE(names->HasDirRegister);
            continue;
        }
        // DDRx, or the port control register that holds the direction bits (the ATtiny28's
        // PACR).
        const bool control = port.Direction && port.Direction->Register[0] == 'P';
        EXPECT_EQ(names->HasDdrRegister, port.Direction.has_value() && !control);
        EXPECT_EQ(names->HasControlRegister, control);
        EXPECT_EQ(control ? names->ControlAddress : names->DdrAddress, port.DirectionAddress);
        for (std::uint8_t pin = 0; pin < 8; ++pin) {
            const std::string& bit = port.DirectionBits[pin];
            // DDxn where the header has it, DDRxn where it has that alone.
            if (port.Direction) {
                EXPECT_EQ(names->DdNames.test(pin), bit.size() == 4) << bit;
                EXPECT_EQ(names->DdNames.test(pin) || names->DdrNames.test(pin), !bit.empty())
                    << bit;
            }
            // The port-pin symbols pass through; a pin that PINxn alone names (the ATmega645's
            // PG5) has none.
            const std::string symbol = "PORT" + std::string(1, port.Letter) + char('0' + pin);
            EXPECT_EQ(PinExists(header.Ports, port.Letter, pin), macros.Defines(symbol)) << symbol;
        }
    }
}

TEST(HeaderReadback, TheScannerReadsWhatTheReaderFound) {
    QUORVANE_NEEDS("avr-gcc");
    for (const TAvrLibcDeviceName& name : AvrLibcDevices()) {
        SCOPED_TRACE(name.Maker);
        const TAvrLibcRead read = ReadAvrLibcMacros(name.Mmcu);
        const TDevice device = AvrLibcDeviceOf(read);
        const THeader header = ScanHeaderText(AvrasmHeaderTextOf(read));
        EXPECT_EQ(header.DeviceName, device.Name);
        // The scanner does not tell the reduced core from the classic one by a header.
        EXPECT_EQ(CoreOf(header), device.Core == TCore::Reduced ? TCore::Classic : device.Core);
        EXPECT_EQ(SramStartAddress(header), device.Sram ? device.Sram->Start : std::nullopt);
        ExpectStackRead(header, device);
        ExpectSleepRead(header, device);
        ExpectVectorsRead(header, device);
        ExpectPortsRead(header, device, read.Macros);
        // The names of the init routines, registers and bits alike.
        EXPECT_EQ(header.InitSymbols, device.Symbols);
    }
}

} // namespace
} // namespace quorvane
