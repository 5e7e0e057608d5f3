// The assembler header written from avr-libc: avra assembles it for every device, with the
// frame's three lines and with the instructions that the device's facts make the frame write;
// its ".device" line stands where avra skips it for a device that avra does not know; and it
// holds the equates that the header scanner reads.
#include "avrlibc/AvrasmHeader.h"
#include "avrlibc/AvrLibcDevice.h"
#include "tests/avrlibc/Toolchain.h"
#include "tests/support/Child.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace quorvane {
namespace {

using test::TChildResult;
using test::TScratchDir;
using test::WriteBytes;

TChildResult RunAvra(std::vector<std::string> arguments) {
    test::TChildRun run;
    run.Args = {test::FindOnPath("avra").string()};
    run.Args.insert(run.Args.end(), arguments.begin(), arguments.end());
    return test::RunChild(run);
}

TChildResult Assemble(const TScratchDir& dir, const std::string& header,
                      const std::string& program) {
    WriteBytes(dir / "device.inc", header);
    // avra looks for an include file from its working folder: the path is whole.
    WriteBytes(dir / "frame.asm", ".include \"" + (dir / "device.inc").string() + "\"\n" + program);
    return RunAvra({"--max_errors", "5", (dir / "frame.asm").string()});
}

// What the frame writes from the device's facts: each port's direction, the stack pointer, the
// sleep enable and a word for each named vector, so that every register, bit and vector name
// and every "out" or "sts" that the facts choose meets avra.
std::string FactsProgram(const TDevice& device) {
    std::ostringstream out;
    out << ".cseg\n";
    const auto store = [&out](const TRegisterWrite& write) {
        out << (write.Store == TStore::Out ? "out " + write.Register + ", r16\n"
                                           : "sts " + write.Register + ", r16\n");
    };
    for (const TDevicePort& port : device.Ports) {
        if (!port.Direction)
            continue;
        out << "ldi r16, 0\n";
        for (const std::string& bit : port.DirectionBits) {
            if (!bit.empty())
                out << "ori r16, 1<<" << bit << "\n";
        }
        store(*port.Direction);
    }
    if (device.Stack && device.Sram) {
        out << "ldi r16, low(RAMEND)\nout " << device.Stack->Low << ", r16\n";
        if (!device.Stack->High.empty())
            out << "ldi r16, high(RAMEND)\nout " << device.Stack->High << ", r16\n";
    }
    if (device.Sleep) {
        out << "ldi r16, " << device.Sleep->EnableValue << "\n";
        store(device.Sleep->Register);
    }
    for (const TVectorName& vector : device.Vectors.Names)
        out << ".dw " << VectorEquateName(vector.Name) << "\n";
    out << ".dw INT_VECTORS_SIZE\n";
    return out.str();
}

TEST(AvrasmHeader, AvraAssemblesEveryDevicesHeader) {
    QUORVANE_NEEDS("avr-gcc");
    QUORVANE_NEEDS("avra");
    TScratchDir dir;
    std::size_t devices = 0;
    for (const TAvrLibcDeviceName& name : AvrLibcDevices()) {
        SCOPED_TRACE(name.Maker);
        const TAvrLibcRead read = ReadAvrLibcMacros(name.Mmcu);
        const std::string header = AvrasmHeaderTextOf(read);
        const TChildResult frame = Assemble(dir, header, ".cseg\nnop\n");
        EXPECT_EQ(frame.ExitCode, 0) << frame.Out << frame.Err;
        const TChildResult facts = Assemble(dir, header, FactsProgram(AvrLibcDeviceOf(read)));
        EXPECT_EQ(facts.ExitCode, 0) << facts.Out << facts.Err;
        // avra takes the device where it knows it, and is not told of it elsewhere.
        const bool noDevice = frame.Out.find("No .DEVICE definition found") != std::string::npos ||
                              frame.Err.find("No .DEVICE definition found") != std::string::npos;
        EXPECT_EQ(noDevice, !AvraKnowsDevice(name.Maker));
        ++devices;
    }
    EXPECT_EQ(devices, 257u);
}

// avra refuses a ".device" it does not know: the skipped block is what keeps such a header
// assembling.
TEST(AvrasmHeader, KeepsAnUnknownDeviceLineWhereAvraSkipsIt) {
    QUORVANE_NEEDS("avr-gcc");
    QUORVANE_NEEDS("avra");
    const std::string header = AvrasmHeaderText("ATmega32U4");
    EXPECT_NE(header.find("\n.if 0\n.device ATmega32U4\n.endif\n"), std::string::npos);
    TScratchDir dir;
    EXPECT_NE(Assemble(dir, ".device ATmega32U4\n", ".cseg\nnop\n").ExitCode, 0);
    EXPECT_EQ(Assemble(dir, header, ".cseg\nnop\n").ExitCode, 0);
    const std::string known = AvrasmHeaderText("ATmega8");
    EXPECT_NE(known.find("\n.device ATmega8\n"), std::string::npos);
    EXPECT_EQ(known.find(".if 0"), std::string::npos);
}

// Every device that "avra --devices" lists, and no other.
TEST(AvrasmHeader, KnowsAvrasOwnDeviceList) {
    QUORVANE_NEEDS("avra");
    const TChildResult listing = RunAvra({"--devices"});
    std::istringstream lines(listing.Out + listing.Err);
    std::string line;
    std::size_t listed = 0;
    while (std::getline(lines, line)) {
        const std::size_t bar = line.find('|');
        std::istringstream first(line.substr(0, bar));
        std::string name;
        if (bar == std::string::npos || !(first >> name) || name.rfind("AT", 0) != 0)
            continue;
        EXPECT_TRUE(AvraKnowsDevice(name)) << name;
        ++listed;
    }
    EXPECT_EQ(listed, 81u);
    for (const char* unknown : {"ATmega32U4", "ATxmega128A1", "ATtiny10x", "", "(default)"})
        EXPECT_FALSE(AvraKnowsDevice(unknown)) << unknown;
    EXPECT_TRUE(AvraKnowsDevice("atmega8"));
}

// The equates of the ATmega32U4's header that the header scanner and the frame read.
TEST(AvrasmHeader, WritesTheEquatesThatTheScannerReads) {
    QUORVANE_NEEDS("avr-gcc");
    const std::string header = AvrasmHeaderText("ATmega32U4");
    for (const char* line : {
             ".device ATmega32U4",
             ".equ DDRB = 0x04",         // I/O address
             ".equ PORTB = 0x05",        //
             ".equ UDR1 = 0x00ce",       // data address
             ".equ DDB0 = 0",            //
             ".equ PORTB0 = 0",          //
             ".equ SE = 0",              //
             ".equ SMCR = 0x33",         //
             ".equ SPL = 0x3d",          //
             ".equ SPH = 0x3e",          //
             ".equ SRAM_START = 0x0100", //
             ".equ SRAM_SIZE = 2560",    //
             ".equ RAMEND = 0x0aff",     //
             ".equ FLASHEND = 0x3fff ; word address",
             ".equ E2END = 0x03ff", //
             ".equ INT_VECTORS_SIZE = 86 ; size in words",
             ".equ INT0addr = 0x0002", //
             ".equ TIMER4_FPFaddr = 0x0054",
             ".def XL = r26", //
             ".def ZH = r31", //
         })
        EXPECT_NE(header.find(std::string("\n") + line + "\n"), std::string::npos) << line;
}

// The AT86RF401's bit SLEEP is named as the instruction is; avr-libc's pointer register bytes
// are "r26" and the like, its vector names no numbers: no equate for any of them.
TEST(AvrasmHeader, LeavesOutWhatAvraReservesOrCannotTake) {
    QUORVANE_NEEDS("avr-gcc");
    for (const auto& [device, names] :
         {std::pair{"AT86RF401", std::vector<std::string>{"SLEEP"}},
          std::pair{"ATmega32U4", std::vector<std::string>{"XL", "__AVR_ARCH__", "INT0_vect_num",
                                                           "INT0_vect", "AVR"}}}) {
        SCOPED_TRACE(device);
        const TAvrLibcRead read = ReadAvrLibcMacros(device);
        const std::string header = AvrasmHeaderTextOf(read);
        for (const std::string& name : names) {
            EXPECT_TRUE(read.Macros.Defines(name)) << name;
            EXPECT_EQ(header.find("\n.equ " + name + " "), std::string::npos) << name;
        }
        // Each name once, letter case aside, as avra compares them.
        std::set<std::string> defined;
        std::istringstream lines(header);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind(".equ ", 0) != 0 && line.rfind(".def ", 0) != 0)
                continue;
            std::string name = line.substr(5, line.find(' ', 5) - 5);
            for (char& c : name)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_TRUE(defined.insert(name).second) << name << " twice";
        }
    }
}

// The writer's rules for names, on macros written here: a name that avra reserves in any letter
// case, one that repeats another in another case, and one that a register already has.
TEST(AvrasmHeader, WritesEachNameOnceAndNoneThatAvraReserves) {
    TAvrLibcRead read;
    read.Device = {"ATtest1", "attest1"};
    read.Macros = TMacroTable::Parse("#define __SFR_OFFSET 0x20\n"
                                     "#define _SFR_IO8(io_addr) ((io_addr) + __SFR_OFFSET)\n"
                                     "#define _VECTORS_SIZE 4\n"
                                     "#define PORTB _SFR_IO8(0x05)\n"
                                     "#define PortB 3\n"
                                     "#define PB0 0\n"
                                     "#define pb0 1\n"
                                     "#define ldi 2\n"
                                     "#define R17 4\n"
                                     "#define r32 5\n"
                                     "#define X 6\n"
                                     "#define zh 7\n"
                                     "#define BIG 8\n");
    const std::string header = AvrasmHeaderTextOf(read);
    std::vector<std::string> equates;
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(".equ ", 0) == 0 && line.find("SIZE") == std::string::npos)
            equates.push_back(line);
    }
    EXPECT_EQ(equates,
              (std::vector<std::string>{".equ PORTB = 0x05", ".equ PB0 = 0", ".equ r32 = 5"}));
}

TEST(AvrasmHeader, WritesXmegaRegistersByDataAddressAndItsMasks) {
    QUORVANE_NEEDS("avr-gcc");
    const std::string header = AvrasmHeaderText("ATxmega128A1");
    for (const char* line :
         {".equ PORTA_DIR = 0x0600", ".equ PORTR_DIR = 0x07e0", ".equ CPU_SPL = 0x003d",
          ".equ SLEEP_CTRL = 0x0048", ".equ SLEEP_SEN_bm = 0x01", ".equ SRAM_START = 0x2000",
          ".equ INT_VECTORS_SIZE = 250 ; size in words"})
        EXPECT_NE(header.find(std::string("\n") + line + "\n"), std::string::npos) << line;
}

// A device without SRAM says so, and names no start: the scanner then plans no data segment.
TEST(AvrasmHeader, SaysWhereThereIsNoSram) {
    QUORVANE_NEEDS("avr-gcc");
    const std::string header = AvrasmHeaderText("ATtiny11");
    EXPECT_NE(header.find("\n.equ SRAM_SIZE = 0 ; no SRAM\n"), std::string::npos);
    EXPECT_EQ(header.find("SRAM_START"), std::string::npos);
    EXPECT_EQ(header.find("\n.equ SPL "), std::string::npos);
}

TEST(AvrasmHeader, NamesEachVectorByItsAvrLibcName) {
    for (const auto& [vector, equate] :
         {std::pair{"INT0_vect", "INT0addr"}, std::pair{"USB_GEN_vect", "USB_GENaddr"},
          std::pair{"SIG_INTERRUPT0", "SIG_INTERRUPT0addr"}})
        EXPECT_EQ(VectorEquateName(vector), equate);
}

} // namespace
} // namespace quorvane
