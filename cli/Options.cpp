#include "cli/Options.h"

#include "cli/HelpFormatter.h"
#include "cli/IncludeFolders.h"
#include "cli/OptionValues.h"
#include "device/HeaderFolder.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>

namespace quorvane::cli {

namespace {

// CLI11 reads "--name=" as "--name" without a value and takes the next word instead, and lets a
// flag take "=true". A NUL, which no argument can hold, ends every inline value before the
// parse: the value is then never empty, a flag refuses it, and each value is given back
// without it, so that "--register-name=" stays an empty name.
constexpr char InlineEnd = '\0';

std::vector<std::string> MarkInlineValues(const std::vector<std::string>& args) {
    std::vector<std::string> marked = args;
    for (std::string& arg : marked) {
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos)
            arg += InlineEnd;
    }
    return marked;
}

std::string Unmarked(std::string value) {
    if (!value.empty() && value.back() == InlineEnd)
        value.pop_back();
    return value;
}

void AddHeaderFile(TCliOptions& options, const std::string& path) {
    if (path != "-") {
        options.Sources.push_back({THeaderSource::TKind::File, path});
        return;
    }
    const bool again =
        std::any_of(options.Sources.begin(), options.Sources.end(), [](const THeaderSource& s) {
            return s.Kind == THeaderSource::TKind::StandardInput;
        });
    if (again)
        throw UsageError("--header - is given twice, and standard input can be read only once");
    options.Sources.push_back({THeaderSource::TKind::StandardInput, {}});
}

// Every option, in the order and groups of --help. Values go straight into `options`; the
// header sources as they are parsed, so that they keep their command-line order.
void DeclareOptions(CLI::App& app, TCliOptions& options) {
    const TFrameOptions defaults;
    app.set_help_flag(); // --help is an ordinary flag below: Run shows the help
    app.allow_extras();  // the words that no option takes are refused below, in the tool's words
    app.option_defaults()
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->disable_flag_override();

    app.option_defaults()->group("Header");
    app.add_option_function<std::string>(
           "--header", [&](const std::string& path) { AddHeaderFile(options, path); },
           "read FILE as a device header (\"-\" is standard input); each header or "
           "device given is read in turn, and the last one gives the frame")
        ->type_name("FILE")
        ->trigger_on_parse();
    app.add_option_function<std::string>(
           "--device",
           [&](const std::string& name) {
               options.Sources.push_back({THeaderSource::TKind::Device, name});
           },
           "the device NAME (letter case ignored): its header from the include folders, "
           "else its facts from avr-libc, through avr-gcc's preprocessor (see --list-devices)")
        ->type_name("NAME")
        ->trigger_on_parse();
    app.add_option("-I,--include-dir", options.IncludeDirs,
                   "a folder that --device searches; may be given more than once (default: " +
                       DefaultIncludeFoldersText() + ")")
        ->type_name("DIR");

    app.option_defaults()->group("Frame");
    app.add_option_function<std::string>(
           "--register-name",
           [&](const std::string& name) { options.Frame.RegisterName = RegisterNameOf(name); },
           "the multipurpose register's name, an assembler symbol (default: " +
               defaults.RegisterName + ")")
        ->type_name("TEXT");
    app.add_option_function<std::string>(
           "--register", [&](const std::string& reg) { options.Frame.Register = RegisterOf(reg); },
           "the register it names, R0 to R31 (default: " + defaults.Register +
               "); the frame loads it with ldi, which takes R16 to R31")
        ->type_name("TEXT");
    app.add_flag_callback(
        "--no-interrupts", [&] { options.Frame.UsesInterrupts = false; },
        "a program without interrupts: no vector table, no interrupt services, no sleep in the "
        "loop");
    app.add_option_function<std::string>(
           "--output-pins",
           [&](const std::string& list) { ParseOutputPins(list, options.Frame.OutputPins); },
           "comma-separated output pins, such as B0,B1,D5; ports A and B are set up wherever "
           "the device has them, another port where its pins are given")
        ->type_name("LIST")
        ->trigger_on_parse(); // each list adds its pins
    app.add_option_function<std::string>(
           "--vectors",
           [&](const std::string& mode) { options.Frame.Vectors = VectorSourceOf(mode); },
           "where the vector table comes from: table sizes it from the device type table; "
           "header takes the header's own vector equates and names each vector at its address "
           "(default: table for a type in the type table, header for any other device)")
        ->type_name("MODE");

    app.add_option_function<std::string>(
           "--syntax", [&](const std::string& name) { options.Frame.Syntax = SyntaxOf(name); },
           "the assembler the frame is written for: avrasm, Atmel's AVR assembler and avra "
           "(the default); gnu, avr-gcc, as a .S file whose first line gives the command that "
           "builds it")
        ->type_name("NAME");

    app.option_defaults()->group("Init routines");
    app.add_option_function<std::string>(
           "--clock",
           [&](const std::string& hz) { options.Frame.Init.ClockHz = InitValueOf(ClockOf, hz); },
           "the CPU clock in Hz, as the constant cpu_clock under \"constants to change\", from "
           "which the other routines compute; a project's Makefile takes it as F_CPU. On "
           "AVR8X the frame sets it: the prescaler of the 20 (or 16) MHz oscillator, or AVR "
           "Dx's OSCHF; a classic part keeps the clock its fuses set")
        ->type_name("HZ");
    app.add_option_function<std::string>(
           "--clock-divide",
           [&](const std::string& n) {
               options.Frame.Init.ClockDivide = InitValueOf(ClockDivideOf, n);
           },
           "divide a classic part's clock by N (1, 2, 4, ... 256) at run time: CLKPCE, then "
           "CLKPR within four cycles (CCP's signature on the parts that protect it); --clock "
           "gives the clock after the division")
        ->type_name("N");
    app.add_option_function<std::string>(
           "--watchdog",
           [&](const std::string& mode) { options.Frame.Init.WatchdogOff = WatchdogOffOf(mode); },
           "off: turn the watchdog off at reset, in the device's own timed sequence (its reset "
           "flag cleared first, then the change enable, or CCP's signature, and 0 within four "
           "cycles); a fuse that forces the watchdog on keeps it running")
        ->type_name("off");
    app.add_option_function<std::string>(
           "--usart",
           [&](const std::string& rate) { options.Frame.Init.Usart = InitValueOf(UsartOf, rate); },
           "set up a USART for BAUD, 8N1, receiver and transmitter on: the first one the device "
           "has, or USART N with N:BAUD. The assembler computes UBRR from the clock, with U2X "
           "where that lowers the error, and stops where the rate is more than 2 % off; needs "
           "--clock")
        ->type_name("[N:]BAUD");
    app.add_option_function<std::string>(
           "--tick",
           [&](const std::string& hz) { options.Frame.Init.TickHz = InitValueOf(TickOf, hz); },
           "an interrupt HZ times a second from a timer in CTC mode (Timer0 where it has CTC and "
           "reaches HZ, else Timer1; TCB0 or TCA0 on AVR8X, TCC0 on XMEGA), its vector jumping to "
           "the handler Tick; the assembler picks the prescaler and the compare value from the "
           "clock, and stops where none reaches HZ; needs --clock and interrupts")
        ->type_name("HZ");

    app.option_defaults()->group("Output");
    app.add_option_function<std::string>(
           "-o,--output",
           [&](const std::string& path) {
               if (path.empty())
                   throw UsageError("option --output needs a file name");
               options.OutputPath = path == "-" ? "" : path;
           },
           "write to FILE instead of standard output (\"-\" is standard output); an existing "
           "file is replaced only once the new one is completely written, or overwritten in "
           "place where a new file would lose its links or owner; a GNU frame for a device "
           "that avr-libc lacks also gets the header's definitions in GNU form beside it")
        ->type_name("FILE");
    app.add_option_function<std::string>(
           "--project",
           [&](const std::string& dir) {
               if (dir.empty())
                   throw UsageError("option --project needs a folder");
               options.ProjectDir = dir;
           },
           "write the frame as DIR/main.asm (DIR/main.S with --syntax gnu) and, beside it, "
           "a Makefile that assembles it "
           "(make), writes it to the chip with avrdude (make flash PROGRAMMER=... PORT=...), "
           "runs it in simavr (make sim) and removes what it made (make clean); DIR is made "
           "when it is missing, and neither file is written when either exists")
        ->type_name("DIR");
    app.add_flag("--force", options.Force,
                 "with --project, replace the frame (main.asm or main.S) and the Makefile where "
                 "they exist");
    app.add_flag("--quiet", options.Quiet,
                 "write no notes on standard error (they say when the type table and the header "
                 "disagree on the vector table, when the device lacks an output pin asked for, "
                 "which source gave a device's facts, which file a frame on standard output "
                 "includes, "
                 "when the register cannot take ldi, and which header the frame of standard "
                 "input includes)");

    app.option_defaults()->group("Information");
    app.add_option_function<std::string>(
           "--list-types",
           [&](const std::string& family) {
               options.ListTypes = true;
               options.ListFamily = FamilyPrefixOf(family);
           },
           "list the device type names, one a line, all of them or one family by its prefix (" +
               FamilyPrefixes() + ")")
        ->type_name("FAMILY")
        ->expected(0, 1);
    app.add_flag("--list-devices", options.ListDevices,
                 "list every device that a source describes, one a line: its name, a tab, and "
                 "the header that --device reads for it, or \"avr-libc\"");
    app.add_flag("-h,--help", options.ShowHelp, "show this help and exit");
    app.add_flag("--version", options.ShowVersion, "show the version and exit");

    for (CLI::Option* option : app.get_options())
        option->transform(Unmarked);
}

const char* const Usage = R"(Usage: quorvane-cli --header FILE [OPTION]...
  or:  quorvane-cli --device NAME [OPTION]...
  or:  quorvane-cli --list-types [FAMILY]
  or:  quorvane-cli --list-devices
Write the frame of a new AVR assembler source file, sized for the device that a
header file ("*def.inc") or avr-libc describes, to standard output or to a file.
)";

// The ATmega8's header in the first folder of headers, as a shell takes it.
std::string ExampleHeader() {
#ifdef _WIN32
    return '"' + std::string(DefaultHeaderFolder) + "\\m8def.inc\"";
#else
    return std::string(DefaultHeaderFolder) + "/m8def.inc";
#endif
}

std::string Footer() {
    return "Example: quorvane-cli --header " + ExampleHeader() + R"( --vectors header
writes the ATmega8's frame with each vector named from its header:
        rjmp Main ; Reset vector
        reti ; Int vector 1: INT0addr, External Interrupt Request 0
        reti ; Int vector 2: INT1addr, External Interrupt Request 1

The facts of a device come from its header: a file that --header names, or the
header of --device NAME in the first include folder that holds it. Where no
folder holds it, they come from avr-libc, read through avr-gcc's preprocessor
(Debian's gcc-avr and avr-libc), and an avrasm frame gets a header written from
them beside it (-o FILE, --project DIR), named as avra's headers are named.

The frame of a header read from standard input includes the header file of the
type that its .DEVICE line names (m8def.inc for ATMEGA8); for a device that the
type table lacks, its name in lower case and "def.inc", with a note.

An argument "--" ends the options; nothing may follow it, as the tool takes no
other arguments.

Exit status: 0 on success, 1 when a file cannot be read or written (or any
other failure stops the tool), 2 when the command line is wrong, such as
without --header or --device.
)";
}

// The option that `word` names, as the command line gives it ("--quiet=x", "-I"); none for a
// word that names no option.
const CLI::Option* OptionOf(const CLI::App& app, const std::string& word) {
    if (word.size() < 2 || word[0] != '-' || word == "--")
        return nullptr;
    return app.get_option_no_throw(word.substr(0, word.find('=')));
}

bool TakesNoValue(const CLI::Option& option) {
    return option.get_items_expected_max() == 0;
}

bool NeedsAValue(const CLI::Option& option) {
    return option.get_items_expected_min() > 0;
}

// CLI11 finds two mistakes itself, and raises both as ArgumentMismatch: a flag given a value
// ("--quiet=x") and an option without its value ("--header" at the end, or before another
// option). The command line tells which of them, and of which option, in the tool's words.
UsageError UsageErrorOf(const CLI::ParseError& error, const CLI::App& app,
                        const std::vector<std::string>& args) {
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        for (const std::string& word : args) {
            const CLI::Option* option = OptionOf(app, word);
            if (option != nullptr && TakesNoValue(*option) && word.find('=') != std::string::npos)
                return UsageError("option " + option->get_name() + " takes no value");
        }
        for (std::size_t i = 0; i < args.size(); ++i) {
            const CLI::Option* option = OptionOf(app, args[i]);
            const bool valueFollows = i + 1 < args.size() && OptionOf(app, args[i + 1]) == nullptr;
            if (option != nullptr && NeedsAValue(*option) &&
                args[i].find('=') == std::string::npos && !valueFollows)
                return UsageError("option " + option->get_name() + " needs a value");
        }
    }
    return UsageError(error.what());
}

// The words that no option took: the tool takes no arguments, and "--" only at the end.
void RefuseLeftovers(const std::vector<std::string>& leftovers) {
    if (leftovers.empty())
        return;
    const std::string first = Unmarked(leftovers.front());
    if (first != "--") {
        if (first.size() > 1 && first[0] == '-')
            throw UsageError("unknown option " + first.substr(0, first.find('=')));
        throw UsageError("unexpected argument \"" + first + "\" (headers are given with --header)");
    }
    // The first "--" is the one that ends the options; CLI11 keeps it among the leftovers.
    if (leftovers.size() > 1)
        throw UsageError("unexpected argument \"" + Unmarked(leftovers[1]) +
                         "\" after \"--\" (the tool takes no arguments after it)");
}

// Options that say two different things together.
// `outputGiven`: whether -o was given at all, since "-o -" leaves no path.
void RefuseClashes(const TCliOptions& options, bool outputGiven) {
    if (!options.ProjectDir.empty() && outputGiven)
        throw UsageError(
            "give --output or --project, not both (--project writes DIR/main.asm or DIR/main.S)");
    if (options.Force && options.ProjectDir.empty())
        throw UsageError("--force replaces the files of --project, which is not given");
}

} // namespace

TCliOptions ParseArguments(const std::vector<std::string>& args) {
    TCliOptions options;
    CLI::App app;
    DeclareOptions(app, options);
    // CLI11 takes the words last first.
    std::vector<std::string> words = MarkInlineValues(args);
    std::reverse(words.begin(), words.end());
    try {
        app.parse(words);
    } catch (const CLI::ParseError& error) {
        throw UsageErrorOf(error, app, args);
    }
    RefuseLeftovers(app.remaining());
    RefuseClashes(options, app.count("--output") > 0);
    if (options.IncludeDirs.empty())
        options.IncludeDirs = DefaultIncludeDirs();
    return options;
}

std::string HelpText() {
    TCliOptions options;
    CLI::App app(Usage, "quorvane-cli");
    DeclareOptions(app, options);
    app.footer(Footer());
    app.formatter(std::make_shared<THelpFormatter>());
    return app.help();
}

} // namespace quorvane::cli
