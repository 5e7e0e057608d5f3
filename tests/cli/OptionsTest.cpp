#include "cli/Options.h"

#include "device/DeviceTypes.h"
#include "device/HeaderFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace quorvane::cli {
namespace {

using TKind = THeaderSource::TKind;

// The frame options and output pins without options are checked against the window's own
// controls, in the window tests (StartState).
TEST(CliOptions, DefaultsReadNoHeaderAndWriteToStandardOutput) {
    const TCliOptions options = ParseArguments({});
    EXPECT_TRUE(options.Sources.empty());
    EXPECT_EQ(options.IncludeDirs, std::vector<std::string>{DefaultHeaderFolder});
    EXPECT_TRUE(options.OutputPath.empty());
    EXPECT_FALSE(options.ListTypes || options.ShowHelp || options.ShowVersion);
}

TEST(CliOptions, HeaderSourcesKeepCommandLineOrder) {
    const TCliOptions options = ParseArguments(
        {"--header", "a.inc", "--device", "ATtiny13", "--header=b.inc", "--header", "-"});
    ASSERT_EQ(options.Sources.size(), 4u);
    EXPECT_EQ(options.Sources[0].Kind, TKind::File);
    EXPECT_EQ(options.Sources[0].Value, "a.inc");
    EXPECT_EQ(options.Sources[1].Kind, TKind::Device);
    EXPECT_EQ(options.Sources[1].Value, "ATtiny13");
    EXPECT_EQ(options.Sources[2].Kind, TKind::File);
    EXPECT_EQ(options.Sources[2].Value, "b.inc");
    EXPECT_EQ(options.Sources[3].Kind, TKind::StandardInput);
    // "./-" is the file of that name.
    EXPECT_EQ(ParseArguments({"--header", "./-"}).Sources.at(0).Kind, TKind::File);
}

TEST(CliOptions, IncludeDirsReplaceTheDefaultInOrder) {
    const TCliOptions options = ParseArguments({"-I", "one", "--include-dir", "two", "-Ithree"});
    EXPECT_EQ(options.IncludeDirs, (std::vector<std::string>{"one", "two", "three"}));
}

TEST(CliOptions, FrameOptionsAreTakenAsGiven) {
    const TCliOptions options =
        ParseArguments({"--register-name", "_x1", "--register", "r17", "--no-interrupts"});
    EXPECT_EQ(options.Frame.RegisterName, "_x1");
    EXPECT_EQ(options.Frame.Register, "r17");
    EXPECT_FALSE(options.Frame.UsesInterrupts);
    // An empty value after "=" is the value, not a sign to take the next word: here a name
    // that the tool refuses, though the next word would make a good one.
    EXPECT_THROW(ParseArguments({"--register-name=", "temp"}), UsageError);
    EXPECT_EQ(ParseArguments({"--register-name=temp"}).Frame.RegisterName, "temp");
}

// The register and its name as the assembler takes them in the frame's ".DEF" line: any other
// is a usage error, as a vector source that is none is.
struct TRegisterValueRow {
    const char* Option;
    std::string Value;
    bool Taken;
};

void PrintTo(const TRegisterValueRow& row, std::ostream* out) {
    *out << row.Option << " \"" << row.Value << "\"";
}

// A case's name: the option and its value, every byte that a name cannot hold written as x and
// its two hexadecimal digits ("Register_Rx2D1" for --register R-1).
std::string RegisterCaseName(const testing::TestParamInfo<TRegisterValueRow>& info) {
    const TRegisterValueRow& row = info.param;
    std::string name = row.Option == std::string("--register") ? "Register_" : "Name_";
    if (row.Value.empty())
        name += "Empty";
    for (const char c : row.Value) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) && byte < 0x80) {
            name += c;
        } else {
            static constexpr char Digits[] = "0123456789ABCDEF";
            name += 'x';
            name += Digits[byte >> 4];
            name += Digits[byte & 0xF];
        }
    }
    return name;
}

class RegisterValue : public ::testing::TestWithParam<TRegisterValueRow> {};

TEST_P(RegisterValue, IsTakenOnlyWhereTheAssemblerTakesIt) {
    const TRegisterValueRow& row = GetParam();
    if (row.Taken) {
        EXPECT_NO_THROW(ParseArguments({row.Option, row.Value}));
        return;
    }
    try {
        ParseArguments({row.Option, row.Value});
        ADD_FAILURE() << "taken";
    } catch (const UsageError& error) {
        EXPECT_NE(std::string(error.what()).find("\"" + row.Value + "\""), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(, RegisterValue,
                         ::testing::Values(TRegisterValueRow{"--register", "R0", true},
                                           TRegisterValueRow{"--register", "r16", true},
                                           TRegisterValueRow{"--register", "R31", true},
                                           TRegisterValueRow{"--register", "R32", false},
                                           TRegisterValueRow{"--register", "R33", false},
                                           TRegisterValueRow{"--register", "R-1", false},
                                           TRegisterValueRow{"--register", "R016", false},
                                           TRegisterValueRow{"--register", "R", false},
                                           TRegisterValueRow{"--register", "", false},
                                           TRegisterValueRow{"--register", "X", false},
                                           TRegisterValueRow{"--register", "ZL", false},
                                           TRegisterValueRow{"--register", "R17=x", false},
                                           TRegisterValueRow{"--register-name", "rmp", true},
                                           TRegisterValueRow{"--register-name", "_tmp2", true},
                                           TRegisterValueRow{"--register-name", "R16x", true},
                                           TRegisterValueRow{"--register-name", "", false},
                                           TRegisterValueRow{"--register-name", "x;y", false},
                                           TRegisterValueRow{"--register-name", "2x", false},
                                           TRegisterValueRow{"--register-name", "a b", false},
                                           TRegisterValueRow{"--register-name", "r\xe4", false},
                                           TRegisterValueRow{"--register-name", "r16", false},
                                           TRegisterValueRow{"--register-name", "R31", false},
                                           TRegisterValueRow{"--register-name", "zh", false},
                                           TRegisterValueRow{"--register-name", "X", false}),
                         RegisterCaseName);

TEST(CliOptions, OutputPinsSetThePinsOfAnyPort) {
    const TCliOptions options = ParseArguments({"--output-pins", "B0,b7,A3,B0"});
    EXPECT_EQ(options.Frame.OutputPins.Of('B'),
              (TPinChecks{true, false, false, false, false, false, false, true}));
    EXPECT_EQ(options.Frame.OutputPins.Of('A'),
              (TPinChecks{false, false, false, true, false, false, false, false}));
    EXPECT_EQ(ParseArguments({"--output-pins", ""}).Frame.OutputPins, TOutputPins{});
    // Every list adds its pins.
    const TOutputPins pins =
        ParseArguments({"--output-pins", "D5,C0", "--output-pins=H3,z7"}).Frame.OutputPins;
    EXPECT_EQ(pins.Of('C'), (TPinChecks{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(pins.Of('D'), (TPinChecks{false, false, false, false, false, true, false, false}));
    EXPECT_EQ(pins.Of('H'), (TPinChecks{false, false, false, true, false, false, false, false}));
    EXPECT_EQ(pins.Of('Z'), (TPinChecks{false, false, false, false, false, false, false, true}));
    EXPECT_FALSE(pins.AnyOf('A') || pins.AnyOf('B') || pins.AnyOf('E'));
    // The datasheets' names: "PB0" is B0, and "PP1" pin 1 of port P.
    const TOutputPins named = ParseArguments({"--output-pins", "PB0,pd7,PP1"}).Frame.OutputPins;
    EXPECT_EQ(named.Of('B'), (TPinChecks{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(named.Of('D'), (TPinChecks{false, false, false, false, false, false, false, true}));
    EXPECT_EQ(named.Of('P'), (TPinChecks{false, true, false, false, false, false, false, false}));
    EXPECT_THROW(ParseArguments({"--output-pins", "PB8"}), UsageError);
    EXPECT_THROW(ParseArguments({"--output-pins", "XB0"}), UsageError);
}

TEST(CliOptions, SyntaxIsAvrasmUnlessGnuIsAsked) {
    EXPECT_EQ(ParseArguments({}).Frame.Syntax, TSyntax::Avrasm);
    EXPECT_EQ(ParseArguments({"--syntax", "gnu"}).Frame.Syntax, TSyntax::Gnu);
    EXPECT_EQ(ParseArguments({"--syntax=gnu", "--syntax", "avrasm"}).Frame.Syntax, TSyntax::Avrasm);
}

TEST(CliOptions, ListTypesTakesAnOptionalFamily) {
    EXPECT_TRUE(ParseArguments({"--list-types"}).ListTypes);
    EXPECT_FALSE(ParseArguments({}).ListTypes);
    EXPECT_EQ(ParseArguments({"--list-types"}).ListFamily, "");
    EXPECT_EQ(ParseArguments({"--list-types", "ATTINY"}).ListFamily, "ATTINY");
    EXPECT_EQ(ParseArguments({"--list-types", "attiny"}).ListFamily, "ATTINY");
    EXPECT_EQ(ParseArguments({"--list-types=AT90S"}).ListFamily, "AT90S");
    EXPECT_EQ(ParseArguments({"--list-types="}).ListFamily, "");
    const TCliOptions next = ParseArguments({"--list-types", "--no-interrupts"});
    EXPECT_TRUE(next.ListTypes);
    EXPECT_EQ(next.ListFamily, "");
    EXPECT_FALSE(next.Frame.UsesInterrupts);
}

TEST(CliOptions, ListTypesTakesEveryFamilyOfTheWindowsButtons) {
    for (const TAvrFamily& family : AvrFamilies) {
        EXPECT_EQ(ParseArguments({"--list-types", std::string(family.Prefix)}).ListFamily,
                  family.Prefix)
            << family.Caption;
    }
}

TEST(CliOptions, DoubleDashEndsTheOptions) {
    const TCliOptions options = ParseArguments({"--header", "a.inc", "--"});
    ASSERT_EQ(options.Sources.size(), 1u);
    EXPECT_EQ(options.Sources[0].Value, "a.inc");
    // An option's value is taken as it is, even when it is the word "--" or looks like an
    // option.
    const TCliOptions valued = ParseArguments({"--header", "--", "-o", "--quiet"});
    ASSERT_EQ(valued.Sources.size(), 1u);
    EXPECT_EQ(valued.Sources[0].Value, "--");
    EXPECT_EQ(valued.OutputPath, "--quiet");
    EXPECT_FALSE(valued.Quiet);
    const TCliOptions inlineLike = ParseArguments({"--header", "--output=x.asm"});
    EXPECT_EQ(inlineLike.Sources.at(0).Value, "--output=x.asm");
    EXPECT_TRUE(inlineLike.OutputPath.empty());
}

TEST(CliOptions, OutputFileMayBeGluedToTheShortOption) {
    EXPECT_EQ(ParseArguments({"-oframe.asm"}).OutputPath, "frame.asm");
    EXPECT_EQ(ParseArguments({"-o-x.asm"}).OutputPath, "-x.asm");
    EXPECT_EQ(ParseArguments({"-ofirst", "-o", "second"}).OutputPath, "second");
    EXPECT_EQ(ParseArguments({"-Idir", "-o=x"}).IncludeDirs, std::vector<std::string>{"dir"});
    EXPECT_EQ(ParseArguments({"-o=x"}).OutputPath, "=x");
    EXPECT_EQ(ParseArguments({"--output=y.asm"}).OutputPath, "y.asm");
}

TEST(CliOptions, OutputDashIsStandardOutput) {
    EXPECT_TRUE(ParseArguments({"-o", "-"}).OutputPath.empty());
    EXPECT_TRUE(ParseArguments({"-ofile.asm", "--output=-"}).OutputPath.empty());
    EXPECT_EQ(ParseArguments({"-o", "./-"}).OutputPath, "./-");
}

TEST(CliOptions, VectorsFollowTheTypeUnlessASourceIsChosen) {
    EXPECT_EQ(ParseArguments({}).Frame.Vectors, TVectorSource::Default);
    EXPECT_EQ(ParseArguments({"--vectors", "header"}).Frame.Vectors, TVectorSource::Header);
    EXPECT_EQ(ParseArguments({"--vectors", "table"}).Frame.Vectors, TVectorSource::Table);
    EXPECT_EQ(ParseArguments({"--vectors=header", "--vectors", "table"}).Frame.Vectors,
              TVectorSource::Table);
    EXPECT_FALSE(ParseArguments({}).Quiet);
    EXPECT_TRUE(ParseArguments({"--quiet"}).Quiet);
}

TEST(CliOptions, HelpAndVersionAreAsked) {
    EXPECT_TRUE(ParseArguments({"-h"}).ShowHelp);
    EXPECT_TRUE(ParseArguments({"--help"}).ShowHelp);
    EXPECT_TRUE(ParseArguments({"--version"}).ShowVersion);
    EXPECT_FALSE(ParseArguments({"--version"}).ShowHelp);
}

// The help is made from the declarations: every family that --list-types takes is named in
// its entry, in the order of the window's buttons.
TEST(CliHelp, ListTypesNamesTheFamilies) {
    const std::string help = HelpText();
    const std::size_t entry = help.find("--list-types [FAMILY]");
    ASSERT_NE(entry, std::string::npos) << help;
    std::size_t at = entry;
    for (const TAvrFamily& family : AvrFamilies) {
        if (family.Prefix.empty())
            continue;
        at = help.find(family.Prefix, at);
        EXPECT_NE(at, std::string::npos) << family.Prefix << " not in order in\n" << help;
    }
}

TEST(CliHelp, NamesTheDefaultFolder) {
    EXPECT_NE(HelpText().find(std::string("(default: ") + DefaultHeaderFolder + ")"),
              std::string::npos);
}

struct TUsageCase {
    const char* Name;
    std::vector<std::string> Args;
    const char* MessagePart;
};

void PrintTo(const TUsageCase& row, std::ostream* out) {
    *out << row.Name;
}

class CliUsageErrors : public testing::TestWithParam<TUsageCase> {};

TEST_P(CliUsageErrors, AreRefusedSaying) {
    try {
        ParseArguments(GetParam().Args);
        FAIL() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().MessagePart), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    , CliUsageErrors,
    testing::Values(
        TUsageCase{"UnknownOption", {"--bogus"}, "unknown option --bogus"},
        TUsageCase{"UnknownOptionWithValue", {"--bogus=1"}, "unknown option --bogus"},
        TUsageCase{"UnknownShortOption", {"-x"}, "unknown option -x"},
        TUsageCase{"AbbreviatedOption", {"--head", "a.inc"}, "unknown option --head"},
        TUsageCase{"AbbreviatedFlag", {"--qui"}, "unknown option --qui"},
        TUsageCase{"OtherSpelling", {"--include_dir", "x"}, "unknown option --include_dir"},
        TUsageCase{"MissingValue", {"--header"}, "--header needs a value"},
        TUsageCase{"MissingShortValue", {"-I"}, "--include-dir needs a value"},
        TUsageCase{"MissingOutputName", {"-o", ""}, "needs a file name"},
        TUsageCase{"EmptyInlineOutputName", {"--output="}, "needs a file name"},
        TUsageCase{"StrayArgument", {"m8def.inc"}, "unexpected argument \"m8def.inc\""},
        TUsageCase{"StrayDash", {"-"}, "unexpected argument \"-\""},
        TUsageCase{"TwoValues", {"--header", "a.inc", "b.inc"}, "unexpected argument \"b.inc\""},
        TUsageCase{"PinWithoutLetter", {"--output-pins", "11"}, "\"11\""},
        TUsageCase{"PinEight", {"--output-pins", "B8"}, "\"B8\""},
        TUsageCase{"PinWithoutNumber", {"--output-pins", "B"}, "\"B\""},
        TUsageCase{"EmptyPinInList", {"--output-pins", "B0,,B1"}, "\"\""},
        TUsageCase{"FlagWithValue", {"--no-interrupts=yes"}, "--no-interrupts takes no value"},
        TUsageCase{"FlagWithEmptyValue", {"--quiet="}, "--quiet takes no value"},
        TUsageCase{"FlagWithTrue", {"--help=true"}, "--help takes no value"},
        TUsageCase{"OptionAfterDoubleDash", {"--", "--help"}, "\"--help\" after \"--\""},
        TUsageCase{"FileAfterDoubleDash", {"--", "m8def.inc"}, "\"m8def.inc\" after \"--\""},
        TUsageCase{"InlineAfterDoubleDash", {"--", "--header=x"}, "\"--header=x\" after \"--\""},
        TUsageCase{"SecondDoubleDash", {"--", "--"}, "unexpected argument \"--\" after"},
        TUsageCase{"DoubleDashWithValue", {"--=x"}, "unknown option --"},
        TUsageCase{"VectorsWithoutMode", {"--vectors"}, "--vectors needs a value"},
        TUsageCase{"UnknownVectorsMode", {"--vectors", "Header"}, "\"Header\""},
        TUsageCase{"QuietWithValue", {"--quiet=no"}, "takes no value"},
        // The flag's mistake is told apart from the missing value of another option.
        TUsageCase{"FlagValueBeforeOptionWithout",
                   {"--quiet=no", "--header"},
                   "option --quiet takes no value"},
        TUsageCase{"SyntaxWithoutName", {"--syntax"}, "option --syntax needs a value"},
        TUsageCase{"UnknownSyntax",
                   {"--syntax", "GNU"},
                   "not an assembler syntax: \"GNU\" (write avrasm or gnu)"},
        TUsageCase{"UnknownFamily",
                   {"--list-types", "FOO"},
                   "\"FOO\" (write one of ATXMEGA, ATMEGA, ATTINY, AT90CAN, AT90USB, AT86RF, "
                   "AT90S, or none for every type)"},
        TUsageCase{"TypeNameAsFamily", {"--list-types", "ATMEGA8"}, "\"ATMEGA8\""},
        TUsageCase{"StandardInputTwice",
                   {"--header", "-", "--device", "ATmega8", "--header=-"},
                   "standard input can be read only once"}),
    [](const auto& case_) { return std::string(case_.param.Name); });

} // namespace
} // namespace quorvane::cli
