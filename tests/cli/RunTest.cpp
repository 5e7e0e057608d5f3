#include "cli/Run.h"

#include "cli/Sources.h"
#include "device/HeaderFolder.h"
#include "fileio/FileError.h"
#include "tests/cli/StandardError.h"
#include "tests/support/CoreFileTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <new>
#include <stdexcept>

namespace quorvane::cli {
namespace {

namespace fs = std::filesystem;

const std::string AvraM8 = std::string(DefaultHeaderFolder) + "/m8def.inc";

class CliRun : public test::TCoreFileTest {
protected:
    // Parsing comes first because both ReadSources and MakeFrameText need the options. Notes are
    // not part of the returned text.
    std::string Frame(const std::vector<std::string>& args) {
        const TCliOptions options = ParseArguments(args);
        return MakeFrameText(ReadSources(options), options);
    }

    // The tool in-process, its frame into a file of the test's folder: the status, what it
    // wrote on standard error, and the frame.
    struct TToolRun {
        // No status of the tool is -1, so this value would show that Run did not return one.
        int Status = -1;
        std::string Errors;
        std::string Frame;
    };
    TToolRun RunTool(std::vector<std::string> args) {
        const fs::path out = dir_ / "frame.asm";
        // A frame left by an earlier run in the same test would otherwise pass for the output of
        // this one.
        fs::remove(out);
        args.insert(args.end(), {"-o", out.string()});
        TToolRun run;
        run.Errors = test::StandardErrorOf([&] { run.Status = cli::Run(args); });
        // A run that fails may write no file. Frame then stays empty and the test can go on to
        // look at Status and Errors.
        if (fs::exists(out))
            run.Frame = test::ReadBytes(out);
        return run;
    }
};

// The odd capitals show that device names match in any case. The folder that holds the header does
// not show in the frame, which includes it by its bare file name.
TEST_F(CliRun, DeviceNameReadsTheSameHeaderAsTheHeaderOption) {
    const std::string byDevice = Frame({"--device", "atMega8", "--output-pins", "B0,B1"});
    const std::string byFile = Frame({"--header", AvraM8, "--output-pins", "B0,B1"});
    EXPECT_EQ(byDevice, byFile);
    EXPECT_NE(byFile.find(".INCLUDE \"m8def.inc\" ; Header for ATMEGA8\r\n"), std::string::npos);
    EXPECT_NE(byFile.find("\tldi rmp,(1<<DDB0)|(1<<DDB1) ; Direction Port B\r\n"),
              std::string::npos);
}

// Each header is read in turn, and the facts of the last one alone make the frame: nothing of
// an earlier header survives.
TEST_F(CliRun, TheLastHeaderAloneGivesTheFrame) {
    const std::string first = Write("first.inc", ".device ATmega8\n.equ SRAM_START = 0x60\n");
    const std::string second = Write("second.inc", ".device ATtiny13\n.equ SPL = 0x3d\n");
    const std::string both = Frame({"--header", first, "--header", second});
    EXPECT_EQ(both, Frame({"--header", second}));
    EXPECT_NE(both, Frame({"--header", first}));
    EXPECT_EQ(both.find("0X60"), std::string::npos);
    EXPECT_EQ(Frame({"--header", second, "--device", "ATmega8"}), Frame({"--header", AvraM8}));
    // An earlier header that cannot be read, or that is no device header, still stops the tool.
    EXPECT_EQ(RunTool({"--header", (dir_ / "missing.inc").string(), "--header", second}).Status, 1);
    const std::string none = Write("none.inc", ".equ SPL = 0x3d\n");
    EXPECT_EQ(RunTool({"--header", none, "--header", second}).Status, 1);
}

TEST_F(CliRun, OutputPinsOfAnyPortGetTheirPortsBlock) {
    // The pins are given as D, C, H but the blocks come out in letter order. H3 makes no block,
    // because this device has no port H.
    const std::string frame = Frame({"--header", AvraM8, "--output-pins", "D5,C0,H3"});
    EXPECT_NE(frame.find("; Init Port C\r\n\tldi rmp,(1<<DDC0) ; Direction Port C\r\n"
                         "\tout DDRC,rmp\r\n; Init Port D\r\n\tldi rmp,(1<<DDD5) ; Direction "
                         "Port D\r\n\tout DDRD,rmp\r\n"),
              std::string::npos)
        << frame;
    EXPECT_EQ(frame.find("Port H"), std::string::npos);
    // Port B is set up wherever the device has it, port C only where its pins are given.
    EXPECT_NE(frame.find("\tldi rmp,0 ; Direction Port B\r\n"), std::string::npos);
    // The contrast case: the same header without pins, so the block for port C above was caused by
    // C0.
    EXPECT_EQ(Frame({"--header", AvraM8}).find("Port C"), std::string::npos);
}

// A pin that the header does not name is noted and left out of the frame: the ATmega8 has no
// PC7. "PB1" is B1, as the datasheets name it.
TEST_F(CliRun, OutputPinsTheHeaderDoesNotNameAreLeftOut) {
    const std::string frame = Frame({"--header", AvraM8, "--output-pins", "PB1,C7,b0"});
    EXPECT_NE(frame.find("\tldi rmp,(1<<DDB0)|(1<<DDB1) ; Direction Port B\r\n"), std::string::npos)
        << frame;
    EXPECT_EQ(frame.find("Port C"), std::string::npos);
    EXPECT_EQ(frame, Frame({"--header", AvraM8, "--output-pins", "B0,B1"}));
}

TEST_F(CliRun, HeaderLookupPrefersTheExactNameThenIgnoresCase) {
    fs::create_directories(dir_ / "a");
    fs::create_directories(dir_ / "b");
    // The first folder has the name in other capitals and the second has it exactly, so the order
    // of the folders and the exactness of the match pull in opposite directions.
    Write("a/M8DEF.INC", "");
    Write("b/m8def.inc", "");
    const std::vector<std::string> dirs = {(dir_ / "a").string(), (dir_ / "b").string()};
    EXPECT_EQ(FindHeaderFile("m8def.inc", dirs), (dir_ / "b" / "m8def.inc").string());
    // With the first folder alone no exact match exists, and the search falls back to ignoring
    // case. The path returned has the spelling on disk, not the one asked for.
    EXPECT_EQ(FindHeaderFile("m8Def.inc", {dirs[0]}), (dir_ / "a" / "M8DEF.INC").string());
}

TEST_F(CliRun, MissingHeaderIsFoundNowhere) {
    EXPECT_EQ(FindHeaderFile("m8def.inc", {(dir_ / "none").string()}), "");
}

TEST_F(CliRun, UnknownDeviceIsAUsageError) {
    // The name is checked against the known types, so it fails as a mistake on the command line
    // and not as a missing file.
    EXPECT_THROW(Frame({"--device", "ATMEGA9"}), UsageError);
}

// A header saved under another device's file name would give that device's frame.
TEST_F(CliRun, DeviceHeaderMustNameTheDeviceAskedFor) {
    fs::create_directories(dir_ / "inc");
    fs::copy_file(std::string(DefaultHeaderFolder) + "/tn13def.inc", dir_ / "inc" / "m8def.inc");
    try {
        Frame({"--device", "ATmega8", "-I", (dir_ / "inc").string()});
        FAIL() << "read a header of another device";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  (dir_ / "inc" / "m8def.inc").string() + ": it names ATTINY13, not ATMEGA8");
    }
}

TEST_F(CliRun, ExitStatusTellsTheKindOfFailure) {
    EXPECT_EQ(cli::Run({"--version"}), 0);
    EXPECT_EQ(cli::Run({"--device", "NOPE"}), 2);
    EXPECT_EQ(cli::Run({"--header", (dir_ / "missing.inc").string()}), 1);
    // The input is good here and the output folder is missing: failing to write gives the same
    // status as failing to read.
    EXPECT_EQ(cli::Run({"--header", AvraM8, "-o", (dir_ / "no-folder" / "x.asm").string()}), 1);
}

// An init routine that the device cannot carry out, and a value that an init option does not
// take, are usage errors that say why; no file is written.
TEST_F(CliRun, InitRoutinesTheDeviceLacksAreUsageErrors) {
    // The fixture keeps the ATtiny402's frame lines alone, without its watchdog.
    const std::string tiny402 = std::string(QUORVANE_TEST_DATA) + "/avr8x-tn402.inc";
    struct TRow {
        std::vector<std::string> Args;
        std::string Message;
    };
    for (const TRow& row :
         {TRow{{"--header", tiny402, "--watchdog", "off"},
               "--watchdog off: the ATTINY402 has no CPU_CCP or WDT_CTRLA"},
          TRow{{"--header", AvraM8, "--watchdog", "on"}, "--watchdog takes off, not \"on\""},
          TRow{{"--header", AvraM8, "--clock", "999"},
               "not a clock in Hz: \"999\" (write a number from 1000 to 32000000, such as "
               "16000000)"},
          TRow{{"--header", AvraM8, "--clock", "8000000", "--usart", "4:9600"},
               "not a USART's number: \"4\" in \"4:9600\" (write 0 to 3, as in 1:9600)"},
          TRow{{"--header", AvraM8, "--clock", "8000000", "--usart", "fast"},
               "not a baud rate: \"fast\" (write a number from 50 to 4000000, such as 9600, or "
               "N:BAUD for USART N)"},
          TRow{{"--header", AvraM8, "--usart", "9600"},
               "--usart 9600: the rate comes from the clock: give --clock HZ"},
          TRow{{"--header", AvraM8, "--clock", "8000000", "--usart", "1:9600"},
               "--usart 1:9600: the ATMEGA8 has no USART1 (UDR1, UCSR1B and UBRR1L)"},
          // avr-libc's ATtiny167 has a LIN/UART alone.
          TRow{{"--device", "ATtiny167", "--clock", "8000000", "--usart", "9600"},
               "--usart 9600: the ATTINY167 has no USART or UART (UDR, UCSRB or UCR, and UBRR), "
               "only a LIN/UART (LINCR), which the frame does not set up"},
          TRow{{"--header", AvraM8, "--clock", "16MHz"},
               "not a clock in Hz: \"16MHz\" (write a number from 1000 to 32000000, such as "
               "16000000)"}}) {
        const TToolRun run = RunTool(row.Args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Errors, "quorvane-cli: " + row.Message + "\nTry 'quorvane-cli --help'.\n");
        EXPECT_FALSE(fs::exists(dir_ / "frame.asm"));
    }
}

// A GNU frame that includes <avr/io.h> writes avr-libc's names: the ATtiny2313's header calls
// the watchdog's register WDTCR, avr-libc WDTCSR.
TEST_F(CliRun, GnuRoutinesTakeTheNamesOfAvrLibc) {
    const std::string tiny2313 = std::string(DefaultHeaderFolder) + "/tn2313def.inc";
    const std::string avrasm = Frame({"--header", tiny2313, "--watchdog", "off"});
    const std::string gnu = Frame({"--header", tiny2313, "--watchdog", "off", "--syntax", "gnu"});
    EXPECT_NE(avrasm.find("\tout WDTCR,rmp ; watchdog off"), std::string::npos);
    EXPECT_NE(gnu.find("\tout _SFR_IO_ADDR(WDTCSR),rmp ; watchdog off"), std::string::npos);
}

// Without a header the frame would include none: a usage error, and no file is written.
TEST_F(CliRun, FrameWithoutAHeaderIsAUsageError) {
    // The first element spells out its type because the compiler takes the list's element type
    // from it; the bare braces after it have none of their own.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--no-interrupts", "--output-pins", "B0"}, {"--quiet"}}) {
        const TToolRun run = RunTool(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Errors, "quorvane-cli: give --header FILE or --device NAME\n"
                              "Try 'quorvane-cli --help'.\n");
        // RunTool removed any old frame before the run, so a file found here would come from this
        // one.
        EXPECT_FALSE(fs::exists(dir_ / "frame.asm"));
    }
}

// A GNU frame for a device that avr-libc lacks: -o writes the header's definitions in GNU form
// beside the frame, which includes them by name and builds without avr-libc.
TEST_F(CliRun, GnuFrameGetsTheHeaderDefinitionsBesideIt) {
    const std::string header = Write("tn816def.inc", ".device ATtiny816\n.equ CPU_SPL = 61\n"
                                                     ".equ RAMEND = INTERNAL_SRAM_END\n"
                                                     "#define INTERNAL_SRAM_END 0x3FFF\n");
    fs::create_directory(dir_ / "blink");
    const std::string frame = (dir_ / "blink" / "blink.S").string();
    std::string errors = test::StandardErrorOf([&] {
        EXPECT_EQ(cli::Run({"--quiet", "--syntax", "gnu", "--header", header, "-o", frame}), 0);
    });
    EXPECT_EQ(errors, "");
    const std::string text = test::ReadBytes(frame);
    EXPECT_EQ(
        text.rfind("; Build with: avr-gcc -mmcu=attiny816 -nostdlib -o blink.elf blink.S\n", 0),
        0u);
    EXPECT_NE(text.find("#include \"tn816def-gnu.inc\" /* Header for ATTINY816 */\n"),
              std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(test::ReadBytes(dir_ / "blink" / "tn816def-gnu.inc"),
              "; The definitions of tn816def.inc for the GNU assembler: its defines, then its "
              "equates and registers\n;\n"
              ".equ INTERNAL_SRAM_END, 0x3FFF\n.equ CPU_SPL, 61\n.equ RAMEND, INTERNAL_SRAM_END\n");

    // --device finds the header as the frame does; on standard input there is no second file.
    const std::string device = Write("m8def.inc", ".device ATmega8\n.equ SPL = 0x3d\n");
    errors = test::StandardErrorOf([&] {
        EXPECT_EQ(cli::Run({"--syntax", "gnu", "-I", dir_.Path().string(), "--device", "ATmega8",
                            "-o", (dir_ / "m8").string() + ".S"}),
                  0);
    });
    EXPECT_EQ(errors, "");
    EXPECT_FALSE(fs::exists(dir_ / "m8def-gnu.inc")) << "avr-libc has the ATmega8";
}

TEST_F(CliRun, GnuFrameOfAPartThatAvrGccLacksIsBuiltForItsArchitecture) {
    const std::string header = Write("tn402def.inc", ".device ATtiny402\n.equ CPU_SPL = 61\n");
    TCliOptions options = ParseArguments({"--syntax", "gnu", "--header", header});
    EXPECT_EQ(MakeFrameText(ReadSources(options), options)
                  .rfind("; Build with: avr-gcc -mmcu=avrxmega3 -nostdlib -o main.elf main.S\n", 0),
              0u);
}

// The file name that a frame of standard input includes, by the header's device line.
struct TStandardInputRow {
    const char* Name;
    std::string DeviceName;
    std::string FileName; // empty: refused
};

void PrintTo(const TStandardInputRow& row, std::ostream* out) {
    *out << row.Name;
}

// Needs no fixture folder: the name is worked out from the header's facts alone, and no file is
// read.
class CliStandardInputName : public testing::TestWithParam<TStandardInputRow> {};

TEST_P(CliStandardInputName, FromTheDeviceLine) {
    THeader header;
    header.DeviceName = GetParam().DeviceName;
    if (GetParam().FileName.empty()) {
        try {
            StandardInputFileName(header);
            FAIL() << "named";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Cannot use \"standard input\": it has no .DEVICE line, which names the "
                      "header that the frame includes");
        }
        return;
    }
    EXPECT_EQ(StandardInputFileName(header), GetParam().FileName);
}

INSTANTIATE_TEST_SUITE_P(
    , CliStandardInputName,
    testing::Values(TStandardInputRow{"KnownType", "ATMEGA8", "m8def.inc"},
                    TStandardInputRow{"KnownTypeOfOtherStem", "AT90S8515", "8515def.inc"},
                    TStandardInputRow{"UnknownType", "ATMEGA328PB", "atmega328pbdef.inc"},
                    TStandardInputRow{"NoDeviceLine", "", ""}),
    [](const auto& case_) { return std::string(case_.param.Name); });

// What reaches standard error while a body runs, and the exit status it gives.
struct TFailureCase {
    const char* Name;
    // Stands in for the tool's work. ExitStatusOf calls it, catches what it throws and turns that
    // into a message and a status.
    std::function<void()> Body;
    int Status;
    std::string Message;
};

void PrintTo(const TFailureCase& row, std::ostream* out) {
    *out << row.Name;
}

class CliFailure : public testing::TestWithParam<TFailureCase> {};

// The status is assigned inside the captured call, so one run of the body gives both results.
TEST_P(CliFailure, EndsWithAMessageAndAStatus) {
    int status = 0;
    const std::string err = test::StandardErrorOf([&] { status = ExitStatusOf(GetParam().Body); });
    EXPECT_EQ(status, GetParam().Status);
    EXPECT_EQ(err, GetParam().Message);
}

// Usage errors alone get the line that points to --help. EACCES supplies the words "Permission
// denied", and running out of memory has its own text instead of the library's. The last row
// throws an int, which a handler for std::exception does not catch, so it proves that there is a
// handler for everything else.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, CliFailure,
    testing::Values(TFailureCase{"None", [] {}, 0, ""},
                    TFailureCase{"Usage", [] { throw UsageError("unknown option --x"); }, 2,
                                 "quorvane-cli: unknown option --x\nTry 'quorvane-cli --help'.\n"},
                    TFailureCase{"File",
                                 [] { throw FileError("Cannot open", "/m8def.inc", EACCES); }, 1,
                                 "quorvane-cli: Cannot open \"/m8def.inc\": Permission denied\n"},
                    TFailureCase{"OutOfMemory", [] { throw std::bad_alloc(); }, 1,
                                 "quorvane-cli: out of memory\n"},
                    TFailureCase{"Library",
                                 [] { throw std::length_error("basic_string::_M_create"); }, 1,
                                 "quorvane-cli: basic_string::_M_create\n"},
                    TFailureCase{"NotAnException", [] { throw 42; }, 1,
                                 "quorvane-cli: stopped by an unknown error\n"}),
    [](const auto& case_) { return std::string(case_.param.Name); });

} // namespace
} // namespace quorvane::cli
