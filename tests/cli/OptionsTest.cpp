#include "cli/Options.h"

#include <gtest/gtest.h>

namespace quorvane::cli {
namespace {

// The frame options and output pins without options are checked against the window's own
// controls, in the window tests (StartState).
TEST(CliOptions, DefaultsReadNoHeaderAndWriteToStandardOutput) {
    const TCliOptions options = ParseArguments({});
    EXPECT_TRUE(options.Sources.empty());
    EXPECT_EQ(options.IncludeDirs, std::vector<std::string>{"/usr/share/avra"});
    EXPECT_TRUE(options.OutputPath.empty());
    EXPECT_FALSE(options.ListTypes || options.ShowHelp || options.ShowVersion);
}

TEST(CliOptions, HeaderSourcesKeepCommandLineOrder) {
    const TCliOptions options =
        ParseArguments({"--header", "a.inc", "--device", "ATtiny13", "--header=b.inc"});
    ASSERT_EQ(options.Sources.size(), 3u);
    EXPECT_EQ(options.Sources[0].Kind, THeaderSource::TKind::File);
    EXPECT_EQ(options.Sources[0].Value, "a.inc");
    EXPECT_EQ(options.Sources[1].Kind, THeaderSource::TKind::Device);
    EXPECT_EQ(options.Sources[1].Value, "ATtiny13");
    EXPECT_EQ(options.Sources[2].Value, "b.inc");
}

TEST(CliOptions, IncludeDirsReplaceTheDefaultInOrder) {
    const TCliOptions options = ParseArguments({"-I", "one", "--include-dir", "two", "-Ithree"});
    EXPECT_EQ(options.IncludeDirs, (std::vector<std::string>{"one", "two", "three"}));
}

TEST(CliOptions, FrameOptionsAreTakenAsGivenEvenEmpty) {
    const TCliOptions options =
        ParseArguments({"--register-name", "", "--register", "r99 x", "--no-interrupts"});
    EXPECT_EQ(options.Frame.RegisterName, "");
    EXPECT_EQ(options.Frame.Register, "r99 x");
    EXPECT_FALSE(options.Frame.UsesInterrupts);
}

TEST(CliOptions, OutputPinsSetTheBoxesOfBothPorts) {
    const TCliOptions options = ParseArguments({"--output-pins", "B0,b7,A3,B0"});
    EXPECT_EQ(options.OutputPinsB,
              (TPinChecks{true, false, false, false, false, false, false, true}));
    EXPECT_EQ(options.OutputPinsA,
              (TPinChecks{false, false, false, true, false, false, false, false}));
    EXPECT_EQ(ParseArguments({"--output-pins", ""}).OutputPinsB, TPinChecks{});
}

TEST(CliOptions, ListTypesTakesAnOptionalFamily) {
    EXPECT_EQ(ParseArguments({"--list-types"}).ListFamily, "");
    EXPECT_EQ(ParseArguments({"--list-types", "ATTINY"}).ListFamily, "ATTINY");
    EXPECT_EQ(ParseArguments({"--list-types=AT90S"}).ListFamily, "AT90S");
    const TCliOptions next = ParseArguments({"--list-types", "--no-interrupts"});
    EXPECT_TRUE(next.ListTypes);
    EXPECT_EQ(next.ListFamily, "");
    EXPECT_FALSE(next.Frame.UsesInterrupts);
}

TEST(CliOptions, DoubleDashEndsTheOptions) {
    const TCliOptions options = ParseArguments({"--header", "a.inc", "--"});
    ASSERT_EQ(options.Sources.size(), 1u);
    EXPECT_EQ(options.Sources[0].Value, "a.inc");
    // An option's value is taken as it is, even when it is the word "--".
    const TCliOptions valued = ParseArguments({"--header", "--", "--register", "--"});
    ASSERT_EQ(valued.Sources.size(), 1u);
    EXPECT_EQ(valued.Sources[0].Value, "--");
    EXPECT_EQ(valued.Frame.Register, "--");
}

TEST(CliOptions, OutputFileMayBeGluedToTheShortOption) {
    EXPECT_EQ(ParseArguments({"-oframe.asm"}).OutputPath, "frame.asm");
    EXPECT_EQ(ParseArguments({"-o-x.asm"}).OutputPath, "-x.asm");
    EXPECT_EQ(ParseArguments({"-ofirst", "-o", "second"}).OutputPath, "second");
    EXPECT_EQ(ParseArguments({"-Idir", "-o=x"}).IncludeDirs, std::vector<std::string>{"dir"});
    EXPECT_EQ(ParseArguments({"-o=x"}).OutputPath, "=x");
}

TEST(CliOptions, VectorsComeFromTheTableUnlessTheHeaderIsChosen) {
    EXPECT_EQ(ParseArguments({}).Frame.Vectors, TVectorSource::Table);
    EXPECT_EQ(ParseArguments({"--vectors", "header"}).Frame.Vectors, TVectorSource::Header);
    EXPECT_EQ(ParseArguments({"--vectors=header", "--vectors", "table"}).Frame.Vectors,
              TVectorSource::Table);
    EXPECT_FALSE(ParseArguments({}).Quiet);
    EXPECT_TRUE(ParseArguments({"--quiet"}).Quiet);
}

struct TUsageCase {
    const char* Name;
    std::vector<std::string> Args;
    const char* MessagePart;
};

class CliUsageErrors : public testing::TestWithParam<TUsageCase> {};

TEST_P(CliUsageErrors, AreRefusedWithAMessage) {
    try {
        ParseArguments(GetParam().Args);
        FAIL() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().MessagePart), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsageErrors,
    testing::Values(
        TUsageCase{"UnknownOption", {"--bogus"}, "unknown option --bogus"},
        TUsageCase{"MissingValue", {"--header"}, "--header needs a value"},
        TUsageCase{"MissingOutputName", {"-o", ""}, "needs a file name"},
        TUsageCase{"StrayArgument", {"m8def.inc"}, "unexpected argument"},
        TUsageCase{"PinOfPortC", {"--output-pins", "C1"}, "\"C1\""},
        TUsageCase{"PinEight", {"--output-pins", "B8"}, "\"B8\""},
        TUsageCase{"PinWithoutNumber", {"--output-pins", "B"}, "\"B\""},
        TUsageCase{"EmptyPinInList", {"--output-pins", "B0,,B1"}, "\"\""},
        TUsageCase{"FlagWithValue", {"--no-interrupts=yes"}, "takes no value"},
        TUsageCase{"OptionAfterDoubleDash", {"--", "--help"}, "\"--help\" after \"--\""},
        TUsageCase{"FileAfterDoubleDash", {"--", "m8def.inc"}, "\"m8def.inc\" after \"--\""},
        TUsageCase{"SecondDoubleDash", {"--", "--"}, "unexpected argument \"--\" after"},
        TUsageCase{"DoubleDashWithValue", {"--=x"}, "unknown option --"},
        TUsageCase{"VectorsWithoutMode", {"--vectors"}, "--vectors needs a value"},
        TUsageCase{"UnknownVectorsMode", {"--vectors", "Header"}, "\"Header\""},
        TUsageCase{"QuietWithValue", {"--quiet=no"}, "takes no value"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace quorvane::cli
