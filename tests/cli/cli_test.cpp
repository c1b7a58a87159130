// End-to-end runs of the unitbatch-cli program on fixture files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "run_program.h"
#include "temp_dir.h"

namespace unitbatch {
namespace {

using testing::ReadFile;
using testing::RunProgram;
using testing::TempDir;
using testing::WriteFile;

struct Outcome {
    int exitCode = -1;
    std::string out, err;

    std::vector<std::string> OutLines() const {
        std::vector<std::string> lines;
        std::stringstream stream(out);
        for (std::string line; std::getline(stream, line);) lines.push_back(line);
        return lines;
    }
    std::string LastErrLine() const {
        std::string trimmed = err;
        if (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
        return trimmed.substr(trimmed.rfind('\n') + 1);
    }
};

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteFile(input, ReadFile(UNITBATCH_FIXTURES "/export_descr_unit.txt"));
    }

    Outcome Run(const std::vector<std::string>& args) {
        Outcome outcome;
        std::vector<std::string> command = {UNITBATCH_CLI_COMMAND};
        command.insert(command.end(), args.begin(), args.end());
        const std::vector<std::string> arguments(command.begin() + 1, command.end());
        outcome.exitCode = RunProgram(command.front(), arguments, dir.path(),
                                      dir.path() / "out.txt", dir.path() / "err.txt");
        outcome.out = ReadFile(dir.File("out.txt"));
        outcome.err = ReadFile(dir.File("err.txt"));
        return outcome;
    }

    TempDir dir;
    std::string input = dir.File("export_descr_unit.txt");
    std::string output = dir.File("_new_export_descr_unit.txt");
};

std::string Log(const std::string& unit, int morale) {
    return "type             " + unit + ":      боевой дух установлен:= " + std::to_string(morale);
}

TEST_F(CliTest, DefaultRunMatchesExpectedFileAndPrintsLog) {
    const Outcome r = Run({"export_descr_unit.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFile(output), ReadFile(UNITBATCH_FIXTURES "/expected_default.txt"));
    EXPECT_EQ(r.OutLines(),
              (std::vector<std::string>{"Файл создан :_new_export_descr_unit.txt",
                                        Log("hill spearmen", 18), Log("river horse archers", 12),
                                        Log("siege ballista", 6), Log("war hounds", 24)}));
}

TEST_F(CliTest, AbsolutePathIsLoggedAsGiven) {
    const Outcome r = Run({input});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.OutLines().front(), "Файл создан :" + output);
}

// A path in another script reaches the file layer whole and is logged as
// given, on Windows too (arguments there arrive as UTF-16).
TEST_F(CliTest, CyrillicFolderInArgumentAndLog) {
    const std::string folder = "Данные юнитов";
    std::filesystem::create_directory(dir.path() / testing::PathFromUtf8(folder));
    WriteFile(dir.File(folder + "/export_descr_unit.txt"), ReadFile(input));
    const Outcome r = Run({folder + "/export_descr_unit.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.OutLines().front(), "Файл создан :" + folder + "/_new_export_descr_unit.txt");
    EXPECT_EQ(ReadFile(dir.File(folder + "/_new_export_descr_unit.txt")),
              ReadFile(UNITBATCH_FIXTURES "/expected_default.txt"));
}

struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> log;  // the lines after "Файл создан :"
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class CliOptionTest : public CliTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(CliOptionTest, SelectsAndChanges) {
    WriteFile(dir.File("factions.txt"), "carthage\r\n  GAULS \n");
    std::vector<std::string> args = GetParam().args;
    args.push_back("export_descr_unit.txt");
    const Outcome r = Run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> log = r.OutLines();
    ASSERT_FALSE(log.empty());
    log.erase(log.begin());
    EXPECT_EQ(log, GetParam().log);
    // Whatever was selected, the units that were not keep their morale lines.
    const std::string converted = ReadFile(output);
    if (GetParam().log.empty()) {
        EXPECT_NE(converted.find("stat_mental      9, 0, normal"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, CliOptionTest,
    ::testing::Values(
        OptionCase{"FilterWithoutConditions", {"--use-filter"}, {}},
        OptionCase{"NoSync",
                   {"--no-sync"},
                   {Log("hill spearmen", 18), Log("river horse archers", 12),
                    Log("siege ballista", 6), Log("war hounds", 24)}},
        OptionCase{"ConditionWithoutMasterSwitch",
                   {"--category-filter", "--categories="},
                   {Log("hill spearmen", 18), Log("river horse archers", 12),
                    Log("siege ballista", 6), Log("war hounds", 24)}},
        OptionCase{"CavalryOnly",
                   {"--use-filter", "--category-filter", "--categories=cavalry"},
                   {Log("river horse archers", 12)}},
        OptionCase{"NoCategories", {"--use-filter", "--category-filter", "--categories", ""}, {}},
        OptionCase{"SiegeAndHandler",
                   {"--use-filter", "--category-filter", "--categories", "handler,siege"},
                   {Log("siege ballista", 6), Log("war hounds", 24)}},
        OptionCase{
            "DefaultFactions",
            {"--use-filter", "--faction-filter"},
            {Log("river horse archers", 12), Log("siege ballista", 6), Log("war hounds", 24)}},
        OptionCase{"FactionsFile",
                   {"--use-filter", "--faction-filter", "--factions-file", "factions.txt"},
                   {Log("siege ballista", 6), Log("war hounds", 24)}},
        OptionCase{"NegativeMoraleRange",
                   {"--use-filter", "--morale-range=-5,3"},
                   {Log("siege ballista", 6)}},
        OptionCase{"MoraleRangeAsSeparateArgument",
                   {"--use-filter", "--morale-range", "-5,6"},
                   {Log("river horse archers", 12), Log("siege ballista", 6)}},
        OptionCase{"CostRange",
                   {"--use-filter", "--cost-range=600,1000"},
                   {Log("river horse archers", 12), Log("siege ballista", 6)}},
        OptionCase{"TurnsRange",
                   {"--use-filter", "--turns-range=1,1"},
                   {Log("hill spearmen", 18), Log("war hounds", 24)}},
        OptionCase{"AbsoluteNegative",
                   {"--use-filter", "--turns-range=1,1", "--mode=absolute", "--absolute", "-3"},
                   {Log("hill spearmen", -3), Log("war hounds", -3)}},
        OptionCase{"Double",
                   {"--use-filter", "--turns-range=1,1", "--mode", "double"},
                   {Log("hill spearmen", 18), Log("war hounds", 24)}},
        OptionCase{
            "DivideExtended",
            {"--use-filter", "--turns-range=1,1", "--function=divide", "--whole=1", "--tenths=2"},
            {Log("hill spearmen", 7), Log("war hounds", 10)}},
        OptionCase{"SubtractNegativeTenths",
                   {"--use-filter", "--turns-range=1,1", "--function=subtract", "--whole=0",
                    "--tenths=-25"},
                   {Log("hill spearmen", 12), Log("war hounds", 14)}}),
    [](const auto& info) { return std::string(info.param.name); });

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class CliUsageTest : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsageTest, ExitsWithUsageAndWritesNothing) {
    const Outcome r = Run(GetParam().args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("Usage: unitbatch-cli [OPTIONS] INPUT"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(output));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CliUsageTest,
    ::testing::Values(UsageCase{"NoInput", {}},
                      UsageCase{"UnknownOption", {"--bogus", "export_descr_unit.txt"}},
                      UsageCase{"TwoInputs", {"export_descr_unit.txt", "other.txt"}},
                      UsageCase{"NotANumber", {"--whole=two", "export_descr_unit.txt"}},
                      UsageCase{"HexIsNotPlainDecimal", {"--whole=0x10", "export_descr_unit.txt"}},
                      UsageCase{"OutOfRange", {"--tenths=2147483648", "export_descr_unit.txt"}},
                      UsageCase{"EmptyNumber", {"--absolute=", "export_descr_unit.txt"}},
                      UsageCase{"RangeWithoutComma", {"--cost-range=5", "export_descr_unit.txt"}},
                      UsageCase{"RangeBadBound", {"--turns-range=1,x", "export_descr_unit.txt"}},
                      UsageCase{"UnknownCategory",
                                {"--categories=cavalry,ships", "export_descr_unit.txt"}},
                      UsageCase{"UnknownMode", {"--mode=triple", "export_descr_unit.txt"}},
                      UsageCase{"UnknownFunction", {"--function=power", "export_descr_unit.txt"}},
                      UsageCase{"MissingValue", {"export_descr_unit.txt", "--whole"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RunErrorCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RunErrorCase& c, std::ostream* os) { *os << c.name; }

class CliRunErrorTest : public CliTest, public ::testing::WithParamInterface<RunErrorCase> {};

TEST_P(CliRunErrorTest, PrintsMessageLastAndExitsOne) {
    std::filesystem::create_directory(dir.path() / "folder");
    const std::string before = ReadFile(input);
    const Outcome r = Run(GetParam().args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.LastErrLine(), GetParam().message);
    EXPECT_EQ(ReadFile(input), before);
    EXPECT_FALSE(std::filesystem::exists(output));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CliRunErrorTest,
    ::testing::Values(RunErrorCase{"MissingInput", {"missing.txt"}, "File not found"},
                      RunErrorCase{
                          "MissingFolder", {"nowhere/export_descr_unit.txt"}, "Invalid filename"},
                      RunErrorCase{"DirectoryInput", {"folder"}, "File access denied"},
                      RunErrorCase{"MissingFactionsFile",
                                   {"--factions-file=none.txt", "export_descr_unit.txt"},
                                   "File not found"},
                      RunErrorCase{"DirectoryAsFactionsFile",
                                   {"--factions-file=folder", "export_descr_unit.txt"},
                                   "File access denied"},
                      RunErrorCase{"DivisionByZero",
                                   {"--function=divide", "--whole=0", "export_descr_unit.txt"},
                                   "Floating point division by zero"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, NumberErrorInUnitEndsRunWithMessage) {
    WriteFile(input,
              "type a\nstat_mental 4, 1\nownership x\ntype b\nstat_mental 0x, 1\n"
              "ownership y\n");
    const Outcome r = Run({"export_descr_unit.txt"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.LastErrLine(), "'0x' is not a valid integer value");
    // What was logged before the error is still printed.
    EXPECT_EQ(r.OutLines().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(CliTest, HelpAndVersionExitZero) {
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--use-filter", "--categories", "--factions-file", "--morale-range",
                               "--cost-range", "--turns-range", "--mode", "--absolute",
                               "--function", "--whole", "--tenths", "--no-sync"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "unitbatch-cli 0.1\n");
}

}  // namespace
}  // namespace unitbatch
