#include "cli/Options.h"

#include "device/Text.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace quorvane::cli {

namespace {

class TArgReader {
public:
    explicit TArgReader(const std::vector<std::string>& args) : args_(args) {}

    bool AtEnd() const { return next_ >= args_.size(); }

    // The word "--" ends the options; only that very word, not "--=x".
    bool TakeEndOfOptions() {
        if (AtEnd() || args_[next_] != "--")
            return false;
        ++next_;
        return true;
    }

    const std::string& Peek() const { return args_[next_]; }

    // Splits "--name=value" so that the value is taken by Value().
    std::string Take() {
        std::string arg = args_[next_++];
        inline_.reset();
        if (arg.rfind("--", 0) == 0) {
            if (const auto equals = arg.find('='); equals != std::string::npos) {
                inline_ = arg.substr(equals + 1);
                arg.resize(equals);
            }
        }
        return arg;
    }

    std::string Value(const std::string& option) {
        if (inline_) {
            std::string value = *inline_;
            inline_.reset();
            return value;
        }
        if (AtEnd())
            throw UsageError("option " + option + " needs a value");
        return args_[next_++];
    }

    // An optional value must come inline or as a next word that is not an option.
    std::optional<std::string> OptionalValue() {
        if (inline_)
            return std::exchange(inline_, std::nullopt);
        if (!AtEnd() && args_[next_].rfind('-', 0) != 0)
            return args_[next_++];
        return std::nullopt;
    }

    void NoValue(const std::string& option) const {
        if (inline_)
            throw UsageError("option " + option + " takes no value");
    }

private:
    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    std::optional<std::string> inline_;
};

// The value glued to a short option, as in "-Idir" or "-ofile".
std::optional<std::string> GluedValue(const std::string& arg, const char* option) {
    if (arg.size() > 2 && arg.rfind(option, 0) == 0)
        return arg.substr(2);
    return std::nullopt;
}

UsageError UnexpectedArgument(const std::string& arg) {
    return UsageError("unexpected argument \"" + arg + "\" (headers are given with --header)");
}

TVectorSource VectorSourceOf(const std::string& mode) {
    if (mode == "table")
        return TVectorSource::Table;
    if (mode == "header")
        return TVectorSource::Header;
    throw UsageError("not a vector table source: \"" + mode + "\" (write table or header)");
}

} // namespace

void ParseOutputPins(const std::string& list, TOutputPins& pins) {
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string pin = list.substr(start, comma - start);
        start = comma + 1;
        if (pin.empty() && list.empty())
            break;
        const char letter = pin.size() == 2 ? UpperAscii(pin[0]) : '\0';
        const char digit = pin.size() == 2 ? pin[1] : '\0';
        if (letter < 'A' || letter > 'Z' || digit < '0' || digit > '7')
            throw UsageError("not an output pin: \"" + pin +
                             "\" (write a port letter and a pin 0 to 7, such as B0 or D5)");
        pins.Of(letter)[static_cast<std::size_t>(digit - '0')] = true;
    }
}

TCliOptions ParseArguments(const std::vector<std::string>& args) {
    TCliOptions options;
    TArgReader reader(args);
    while (!reader.AtEnd()) {
        if (reader.TakeEndOfOptions()) {
            // What follows would be operands, and the tool takes none.
            if (!reader.AtEnd())
                throw UsageError("unexpected argument \"" + reader.Peek() +
                                 "\" after \"--\" (the tool takes no arguments after it)");
            break;
        }
        const std::string arg = reader.Take();
        if (arg == "--header") {
            options.Sources.push_back({THeaderSource::TKind::File, reader.Value(arg)});
        } else if (arg == "--device") {
            options.Sources.push_back({THeaderSource::TKind::Device, reader.Value(arg)});
        } else if (arg == "-I" || arg == "--include-dir") {
            options.IncludeDirs.push_back(reader.Value(arg));
        } else if (const auto dir = GluedValue(arg, "-I")) {
            options.IncludeDirs.push_back(*dir);
        } else if (arg == "--register-name") {
            options.Frame.RegisterName = reader.Value(arg);
        } else if (arg == "--register") {
            options.Frame.Register = reader.Value(arg);
        } else if (arg == "--no-interrupts") {
            reader.NoValue(arg);
            options.Frame.UsesInterrupts = false;
        } else if (arg == "--vectors") {
            options.Frame.Vectors = VectorSourceOf(reader.Value(arg));
        } else if (arg == "--quiet") {
            reader.NoValue(arg);
            options.Quiet = true;
        } else if (arg == "--output-pins") {
            ParseOutputPins(reader.Value(arg), options.Frame.OutputPins);
        } else if (arg == "-o" || arg == "--output") {
            options.OutputPath = reader.Value(arg);
            if (options.OutputPath.empty())
                throw UsageError("option " + arg + " needs a file name");
        } else if (const auto path = GluedValue(arg, "-o")) {
            options.OutputPath = *path;
        } else if (arg == "--list-types") {
            options.ListTypes = true;
            options.ListFamily = reader.OptionalValue().value_or("");
        } else if (arg == "-h" || arg == "--help") {
            reader.NoValue(arg);
            options.ShowHelp = true;
        } else if (arg == "--version") {
            reader.NoValue(arg);
            options.ShowVersion = true;
        } else if (arg.rfind('-', 0) == 0 && arg != "-") {
            throw UsageError("unknown option " + arg);
        } else {
            throw UnexpectedArgument(arg);
        }
    }
    if (options.IncludeDirs.empty())
        options.IncludeDirs.push_back(DefaultIncludeDir);
    return options;
}

const char* HelpText() {
    return R"(Usage: quorvane-cli [OPTION]...
Write the frame of a new AVR assembler source file, sized for the device that a
header file ("*def.inc") describes, to standard output or to a file.

Header:
      --header FILE          read FILE as a device header; may be given more
                             than once, and the files are read in order
      --device NAME          pick the device type NAME (letter case ignored)
                             and read its header from the include folders
  -I, --include-dir DIR      a folder that --device searches; may be given
                             more than once (default: /usr/share/avra)

Frame:
      --register-name TEXT   the multipurpose register's name (default: rmp)
      --register TEXT        the register it names (default: R16)
      --no-interrupts        a program without interrupts: no vector table,
                             no interrupt services, no sleep in the loop
      --output-pins LIST     comma-separated output pins, such as B0,B1,D5;
                             ports A and B are set up wherever the device
                             has them, another port where its pins are given
      --vectors MODE         where the vector table comes from: table sizes
                             it from the device type table; header takes the
                             header's own vector equates and names each
                             vector at its address (default: table for a type
                             in the type table, header for any other device)

Output:
  -o, --output FILE          write to FILE instead of standard output; an
                             existing file is replaced only once the new one
                             is completely written, or overwritten in place
                             where a new file would lose its links or owner
      --quiet                write no notes on standard error (they say when
                             the type table and the header disagree on the
                             vector table, and when the device lacks an
                             output pin asked for)

Information:
      --list-types [FAMILY]  list the device type names, one a line, all of
                             them or one family by its prefix (ATXMEGA, ATMEGA,
                             ATTINY, AT90CAN, AT90USB, AT86RF, AT90S)
  -h, --help                 show this help and exit
      --version              show the version and exit

Example: quorvane-cli --header /usr/share/avra/m8def.inc --vectors header
writes the ATmega8's frame with each vector named from its header:
        rjmp Main ; Reset vector
        reti ; Int vector 1: INT0addr, External Interrupt Request 0
        reti ; Int vector 2: INT1addr, External Interrupt Request 1

An argument "--" ends the options; nothing may follow it, as the tool takes no
other arguments.

Exit status: 0 on success, 1 when a file cannot be read or written (or any
other failure stops the tool), 2 when the command line is wrong.
)";
}

} // namespace quorvane::cli
