// End-to-end runs of the unitbatch-cli program on fixture files.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "cli_run.h"

namespace unitbatch {
namespace {

using testing::ArgsCase;
using testing::CliTest;
using testing::Outcome;
using testing::ReadFile;
using testing::WriteFile;

// Builds the log line the companion prints when it sets a unit's morale: the unit's type line as
// the file writes it, a colon, the label and the new value. For example, Log("war hounds", 24) is
// the line for the war hounds set to 24.
std::string Log(const std::string& unit, int morale) {
    return "type             " + unit + ":      боевой дух установлен:= " + std::to_string(morale);
}

// With no options every unit is changed, and the default doubles morale: the hill spearmen's
// "stat_mental      9, 0, normal" is logged as 18. The Double case and the MoraleByName rewrites
// (6 to 12, 3 to 6) give the same results.
TEST_F(CliTest, DefaultRunMatchesExpectedFileAndPrintsLog) {
    // The companion runs with the temporary folder as its working directory, so this relative name
    // reaches the copy that SetUp wrote.
    const Outcome r = Run({"export_descr_unit.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The output sits beside the input, named "_new_" followed by the input's name, and must match
    // the fixture's expected file byte for byte.
    EXPECT_EQ(ReadFile(output), ReadFile(UNITBATCH_FIXTURES "/expected_default.txt"));
    // The first line names the output by the path as it was given, here relative. Then comes one
    // line per changed unit, in the order the units appear in the file.
    EXPECT_EQ(r.OutLines(),
              (std::vector<std::string>{"Файл создан :_new_export_descr_unit.txt",
                                        Log("hill spearmen", 18), Log("river horse archers", 12),
                                        Log("siege ballista", 6), Log("war hounds", 24)}));
}

// `input` is the folder's full path to the copy, so the logged output path keeps that same
// absolute form.
TEST_F(CliTest, AbsolutePathIsLoggedAsGiven) {
    const Outcome r = Run({input});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.OutLines().front(), "Файл создан :" + output);
}

// A path in another script reaches the file layer whole and is logged as
// given, on Windows too (arguments there arrive as UTF-16).
TEST_F(CliTest, CyrillicFolderInArgumentAndLog) {
    // A folder name in Cyrillic with a blank, used both in the argument and in the expected log
    // line.
    const std::string folder = "Данные юнитов";
    // The directory is made through PathFromUtf8 so that the filesystem call gets the folder's
    // UTF-8 name as a path. The other helpers here take the UTF-8 string itself.
    std::filesystem::create_directory(dir.path() / testing::PathFromUtf8(folder));
    WriteFile(dir.File(folder + "/export_descr_unit.txt"), ReadFile(input));
    const Outcome r = Run({folder + "/export_descr_unit.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.OutLines().front(), "Файл создан :" + folder + "/_new_export_descr_unit.txt");
    EXPECT_EQ(ReadFile(dir.File(folder + "/_new_export_descr_unit.txt")),
              ReadFile(UNITBATCH_FIXTURES "/expected_default.txt"));
}

// One run of CliOptionTest: its name in listings, the options placed before the input, and the log
// it must print.
struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> log;  // the lines after "Файл создан :"
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

// Joins the CliTest fixture, a temporary folder holding a copy of the fixture, with an OptionCase
// parameter.
class CliOptionTest : public CliTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(CliOptionTest, SelectsAndChanges) {
    // The factions list mixes a CRLF ending and an LF ending, and pads an upper-case name with
    // blanks. The FactionsFile case therefore runs on lines in both forms.
    WriteFile(dir.File("factions.txt"), "carthage\r\n  GAULS \n");
    std::vector<std::string> args = GetParam().args;
    // The input goes last, after every option of the case.
    args.push_back("export_descr_unit.txt");
    const Outcome r = Run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> log = r.OutLines();
    ASSERT_FALSE(log.empty());
    // Drops the "Файл создан" line, so that only the per-unit lines are compared with the case.
    log.erase(log.begin());
    EXPECT_EQ(log, GetParam().log);
    // Whatever was selected, the units that were not keep their morale lines.
    const std::string converted = ReadFile(output);
    // When nothing was selected, the fixture's morale line "9, 0, normal" must still be in the
    // output. A change would have rewritten it with a new value, as in "stat_mental  18, ...".
    if (GetParam().log.empty()) {
        EXPECT_NE(converted.find("stat_mental      9, 0, normal"), std::string::npos);
    }
}

// Cases that show the rules. --use-filter with no condition selects nothing, and a condition
// without --use-filter is ignored, so every unit changes. Ranges include their ends: -5,6 takes
// morale 6 and 3. A leading '-' is read as a value, not an option. DivideExtended divides by whole
// plus tenths: 9 / 1.2 is logged as 7 and 12 / 1.2 as 10.
INSTANTIATE_TEST_SUITE_P(
    Options, CliOptionTest,
    ::testing::Values(
        OptionCase{"FilterWithoutConditions", {"--use-filter"}, {}},
        OptionCase{"ConditionWithoutMasterSwitch",
                   {"--category-filter", "--categories="},
                   {Log("hill spearmen", 18), Log("river horse archers", 12),
                    Log("siege ballista", 6), Log("war hounds", 24)}},
        OptionCase{"CavalryOnly",
                   {"--use-filter", "--category-filter", "--categories=cavalry"},
                   {Log("river horse archers", 12)}},
        OptionCase{"NoCategories", {"--use-filter", "--category-filter", "--categories", ""}, {}},
        OptionCase{
            "AnyCondition",
            {"--use-filter", "--match=any", "--category-filter", "--categories=cavalry",
             "--faction-filter"},
            {Log("river horse archers", 12), Log("siege ballista", 6), Log("war hounds", 24)}},
        OptionCase{"AllConditions",
                   {"--use-filter", "--match=all", "--category-filter", "--categories=cavalry",
                    "--faction-filter"},
                   {Log("river horse archers", 12)}},
        OptionCase{"AllWithoutConditions", {"--use-filter", "--match", "all"}, {}},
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

// A command line, the lines it rewrites in the unit file and its log after
// the "Файл создан" line.
struct RewriteCase {
    // The case's name, shown in test listings.
    const char* name;
    // Options of the case; ExpectRewritten appends the input after them.
    std::vector<std::string> args;
    // Each pair names a whole or partial line of the unit file and the text that replaces its
    // first occurrence.
    std::vector<std::pair<std::string, std::string>> rewrites;  // line before, line after
    // The log lines after the "Файл создан" line, in file order.
    std::vector<std::string> log;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RewriteCase& c, std::ostream* os) { *os << c.name; }

// A fixture that turns a RewriteCase into an expected output and checks one run against it.
class CliRewriteTest : public CliTest, public ::testing::WithParamInterface<RewriteCase> {
  protected:
    // Runs the case on the unit file in the folder: the output must be
    // `expected` with the case's lines rewritten, and the log the case's.
    void ExpectRewritten(std::string expected) {
        // The rewrites are applied in order to the first match. If a line appears twice, listing
        // it twice rewrites both copies in turn, because the first copy no longer matches once it
        // is replaced.
        for (const auto& [before, after] : GetParam().rewrites) {
            const std::size_t at = expected.find(before);
            // A "before" text that is not in the file fails the check before the companion runs.
            // ASSERT leaves only this helper, so the test stops here too.
            ASSERT_NE(at, std::string::npos) << before;
            expected.replace(at, before.size(), after);
        }
        std::vector<std::string> args = GetParam().args;
        args.push_back("export_descr_unit.txt");
        const Outcome r = Run(args);
        // ASSERT keeps a failed run from being compared with an output it never wrote.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(ReadFile(output), expected);
        std::vector<std::string> log = r.OutLines();
        ASSERT_FALSE(log.empty());
        // Drops the output-path line, as CliOptionTest does.
        log.erase(log.begin());
        EXPECT_EQ(log, GetParam().log);
    }
};

// Runs RewriteCase tables on the standard fixture.
class CliCharacteristicTest : public CliRewriteTest {};

TEST_P(CliCharacteristicTest, RewritesOnlyTheChosenField) {
    // Besides the rewritten lines, the output differs from the fixture only in
    // its one ownership line with trailing blanks.
    std::string expected = ReadFile(input);
    // The fixture's only ownership line with trailing blanks. The companion writes it back trimmed
    // even when no field of that unit changes.
    const std::string ownership = "macedon  \r\n";
    expected.replace(expected.find(ownership), ownership.size(), "macedon\r\n");
    ExpectRewritten(expected);
}

// Cost multiplies the second stat_cost field by whole plus tenths, 1.5: 320 becomes 480 and 150
// becomes 225, while turns and the other fields stay. Turns changes the first field, 2 to 3.
// Morale lines are written with two blanks after the keyword where the file had six.
INSTANTIATE_TEST_SUITE_P(
    Characteristics, CliCharacteristicTest,
    ::testing::Values(
        RewriteCase{"Cost",
                    {"--characteristic=cost", "--use-filter", "--turns-range=1,1", "--whole=1",
                     "--tenths=5"},
                    {{"stat_cost        1, 320, 90", "stat_cost        1, 480, 90"},
                     {"stat_cost        1, 150, 50", "stat_cost        1, 225, 50"}},
                    {"type             hill spearmen:      цена установлена:= 480",
                     "type             war hounds:      цена установлена:= 225"}},
        RewriteCase{"Turns",
                    {"--characteristic", "turns", "--use-filter", "--cost-range=600,1000",
                     "--whole=1", "--tenths=5"},
                    {{"stat_cost        2, 610", "stat_cost        3, 610"},
                     {"stat_cost        2, 900", "stat_cost        3, 900"}},
                    {"type             river horse archers:      скорость найма установлена:= 3",
                     "type             siege ballista:      скорость найма установлена:= 3"}},
        RewriteCase{"MoraleByName",
                    {"--characteristic=morale", "--use-filter", "--turns-range=2,2"},
                    {{"stat_mental      6, 0", "stat_mental  12, 0"},
                     {"stat_mental      3, 0", "stat_mental  6, 0"}},
                    {Log("river horse archers", 12), Log("siege ballista", 6)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Command lines that the companion must reject before it reads any file.
class CliUsageTest : public CliTest, public ::testing::WithParamInterface<ArgsCase> {};

// A bad command line exits with 2, prints the usage text to standard error, prints nothing to
// standard output and writes no output file.
TEST_P(CliUsageTest, ExitsWithUsageAndWritesNothing) {
    const Outcome r = Run(GetParam().args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("Usage: unitbatch-cli [OPTIONS] INPUT"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // The output path comes from the fixture's input name, so no file there means the run stopped
    // before writing.
    EXPECT_FALSE(std::filesystem::exists(output));
}

// MissingValue puts an option that needs a value after the input, where no value follows.
// OutOfRange is one above the largest 32-bit int. HexIsNotPlainDecimal shows that numbers are read
// in plain decimal only.
INSTANTIATE_TEST_SUITE_P(
    Errors, CliUsageTest,
    ::testing::Values(
        ArgsCase{"NoInput", {}}, ArgsCase{"UnknownOption", {"--bogus", "export_descr_unit.txt"}},
        ArgsCase{"TwoInputs", {"export_descr_unit.txt", "other.txt"}},
        ArgsCase{"NotANumber", {"--whole=two", "export_descr_unit.txt"}},
        ArgsCase{"HexIsNotPlainDecimal", {"--whole=0x10", "export_descr_unit.txt"}},
        ArgsCase{"OutOfRange", {"--tenths=2147483648", "export_descr_unit.txt"}},
        ArgsCase{"EmptyNumber", {"--absolute=", "export_descr_unit.txt"}},
        ArgsCase{"RangeWithoutComma", {"--cost-range=5", "export_descr_unit.txt"}},
        ArgsCase{"RangeBadBound", {"--turns-range=1,x", "export_descr_unit.txt"}},
        ArgsCase{"UnknownCategory", {"--categories=cavalry,ships", "export_descr_unit.txt"}},
        ArgsCase{"UnknownMode", {"--mode=triple", "export_descr_unit.txt"}},
        ArgsCase{"UnknownFunction", {"--function=power", "export_descr_unit.txt"}},
        ArgsCase{"UnknownCharacteristic", {"--characteristic=price", "export_descr_unit.txt"}},
        ArgsCase{"UnknownMatch", {"--match=both", "export_descr_unit.txt"}},
        ArgsCase{"UnknownStat", {"--characteristic=speed", "export_descr_unit.txt"}},
        ArgsCase{"FieldBelowOne", {"--characteristic=stat_pri:0", "export_descr_unit.txt"}},
        ArgsCase{"EmptyGlob", {"--name=", "export_descr_unit.txt"}},
        ArgsCase{"RangeWithoutStat", {"--range=5,10", "export_descr_unit.txt"}},
        ArgsCase{"ReportSeparatorTab",
                 {"--report=u.csv", "--report-separator=\t", "export_descr_unit.txt"}},
        ArgsCase{"ReportSeparatorWithoutReport", {"--report-separator=;", "export_descr_unit.txt"}},
        ArgsCase{"RangeOfASeedStat", {"--range=morale:5,10", "export_descr_unit.txt"}},
        ArgsCase{"RangeWithoutBounds", {"--range=attack:5", "export_descr_unit.txt"}},
        ArgsCase{"MissingValue", {"export_descr_unit.txt", "--whole"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A command line that parses but fails while running, and the message that must end its standard
// error.
struct RunErrorCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RunErrorCase& c, std::ostream* os) { *os << c.name; }

// Runs RunErrorCase tables on the CliTest folder.
class CliRunErrorTest : public CliTest, public ::testing::WithParamInterface<RunErrorCase> {};

TEST_P(CliRunErrorTest, PrintsMessageLastAndExitsOne) {
    // Gives DirectoryInput and DirectoryAsFactionsFile a directory to name.
    std::filesystem::create_directory(dir.path() / "folder");
    const std::string before = ReadFile(input);
    const Outcome r = Run(GetParam().args);
    EXPECT_EQ(r.exitCode, 1);
    // Only the last line of standard error is compared, since some errors print the offending line
    // before the message.
    EXPECT_EQ(r.LastErrLine(), GetParam().message);
    // A failed run leaves its input untouched and creates no output file.
    EXPECT_EQ(ReadFile(input), before);
    EXPECT_FALSE(std::filesystem::exists(output));
}

// A missing file and a file in a missing folder give different messages. "/help" is taken as a
// rooted path, not an option, and fails as a missing file. A divisor of whole 0 with the default
// tenths fails as a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Errors, CliRunErrorTest,
    ::testing::Values(RunErrorCase{"MissingInput", {"missing.txt"}, "File not found"},
                      RunErrorCase{
                          "MissingFolder", {"nowhere/export_descr_unit.txt"}, "Invalid filename"},
                      RunErrorCase{"DirectoryInput", {"folder"}, "File access denied"},
                      // A path that starts with '/' is a path on Windows too
                      // (from the root of the current drive), never an option.
                      RunErrorCase{"RootedPathInMissingFolder",
                                   {"/unitbatch-nowhere/export_descr_unit.txt"},
                                   "Invalid filename"},
                      RunErrorCase{"RootedPathLikeAnOption", {"/help"}, "File not found"},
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

// Unit b's morale field "0x" is not a plain integer, which ends the run at the fifth line of the
// file.
TEST_F(CliTest, NumberErrorInUnitEndsRunWithMessage) {
    WriteFile(input,
              "type a\nstat_mental 4, 1\nownership x\ntype b\nstat_mental 0x, 1\n"
              "ownership y\n");
    // Relies on CliTest's input path, which this test has overwritten with the two-unit text
    // above.
    const Outcome r = Run({"export_descr_unit.txt"});
    EXPECT_EQ(r.exitCode, 1);
    // The line that caused it, counted from 1, then the message.
    EXPECT_EQ(r.err, "строка 5: stat_mental 0x, 1\n'0x' is not a valid integer value\n");
    // What was logged before the error is still printed.
    EXPECT_EQ(r.OutLines().size(), 2u);
    // The error comes before any output is put in place.
    EXPECT_FALSE(std::filesystem::exists(output));
}

// A division by a zero coefficient names the unit it stopped at.
TEST_F(CliTest, DivisionErrorNamesTheUnitsTypeLine) {
    // A divisor of 0 fails at the first unit, whose type line is the fifth line of the fixture.
    const Outcome r = Run({"--function=divide", "--whole=0", "export_descr_unit.txt"});
    EXPECT_EQ(r.exitCode, 1);
    // The error names the fixture's type line, with its blanks, and then the system's message on
    // its own line.
    EXPECT_EQ(r.err, "строка 5: type             hill spearmen\nFloating point division by zero\n");
}

// An error that no line caused says nothing more.
TEST_F(CliTest, FileErrorNamesNoLine) {
    // A missing input has no line to name, so standard error holds the message alone.
    const Outcome r = Run({"missing.txt"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "File not found\n");
}

// Runs RewriteCase tables on the remastered fixture instead of the standard one.
class CliRemasteredTest : public CliRewriteTest {
  protected:
    // Replaces CliTest::SetUp without calling it, so the input path holds the remastered file. It
    // also writes a one-faction list for the julii cases.
    void SetUp() override {
        WriteFile(input, ReadFile(UNITBATCH_FIXTURES "/remastered_units.txt"));
        WriteFile(dir.File("julii.txt"), "romans_julii\n");
    }
};

// A unit file of the remastered edition: ethnicity lines and rebalanced stats
// after the ownership lines, stat_cost lines of six and eight fields.
TEST_P(CliRemasteredTest, ChangesWhatTheRulesSay) { ExpectRewritten(ReadFile(input)); }

// Log prefixes for the remastered fixture's four units, joined with a label and a value in the
// cases below.
const std::string kCavalry = "type             roman cavalry:      ";
const std::string kHastati = "type             roman hastati:      ";
const std::string kHoplites = "type             greek hoplites:      ";
const std::string kThessalians = "type             thessalian cavalry:      ";
// The labels that the companion logs for morale, cost and custom-battle cost.
const std::string kMorale = "боевой дух установлен:= ";
const std::string kCost = "цена установлена:= ";
const std::string kCustom = "цена в пользовательской битве установлена:= ";
// Suffix of a log line whose change was made in the rebalance_statblock section enabled by
// --rebalance.
const std::string kRebalanced = " (rebalance_statblock)";
// Selects a unit only when it is both cavalry and owned by a faction listed in julii.txt.
const std::vector<std::string> kCavalryOfJulii = {"--use-filter",      "--match=all",
                                                  "--category-filter", "--categories=cavalry",
                                                  "--faction-filter",  "--factions-file=julii.txt"};

// Returns a copy of `args` with `more` appended, so kCavalryOfJulii itself stays unchanged.
std::vector<std::string> Joined(std::vector<std::string> args,
                                std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
}

// Cost changes both the cost and the custom-battle cost, the second and sixth stat_cost fields:
// 450 and 600 at 1.2 give 540 and 720. A six-field line changes both of its costs as well, 620 to
// 744. With --rebalance, the rebalanced lines are also changed and logged with the suffix. Upkeep
// is the third field, 150 to 225.
INSTANTIATE_TEST_SUITE_P(
    Remastered, CliRemasteredTest,
    ::testing::Values(
        RewriteCase{"CavalryOfRomansJulii",
                    kCavalryOfJulii,
                    {{"stat_mental      9, normal", "stat_mental  18, normal"}},
                    {kCavalry + kMorale + "18"}},
        RewriteCase{
            "CostsTwentyPercentUpCustomBattlesIncluded",
            {"--characteristic=cost", "--whole=1", "--tenths=2"},
            {{"stat_cost        1, 450, 150, 60, 60, 600, 4, 110",
              "stat_cost        1, 540, 150, 60, 60, 720, 4, 110"},
             {"stat_cost        1, 350, 100, 60, 70, 350, 4, 84",
              "stat_cost        1, 420, 100, 60, 70, 420, 4, 84"},
             {"stat_cost        1, 620, 180, 60, 70, 620",
              "stat_cost        1, 744, 180, 60, 70, 744"},
             {"stat_cost        1, 540, 150, 60, 60, 540, 4, 120",
              "stat_cost        1, 648, 150, 60, 60, 648, 4, 120"}},
            {kCavalry + kCost + "540", kCavalry + kCustom + "720", kHastati + kCost + "420",
             kHastati + kCustom + "420", kHoplites + kCost + "744", kHoplites + kCustom + "744",
             kThessalians + kCost + "648", kThessalians + kCustom + "648"}},
        RewriteCase{"RebalancedStatsToo",
                    {"--rebalance"},
                    {{"stat_mental      9, normal", "stat_mental  18, normal"},
                     {"stat_mental      8, normal", "stat_mental  16, normal"},
                     {"stat_mental      6, normal", "stat_mental  12, normal"},
                     {"stat_mental      7, normal", "stat_mental  14, normal"},
                     {"stat_mental      10, disciplined", "stat_mental  20, disciplined"},
                     {"stat_mental      11, normal", "stat_mental  22, normal"},
                     {"stat_mental      12, normal", "stat_mental  24, normal"}},
                    {kCavalry + kMorale + "18", kCavalry + kMorale + "16" + kRebalanced,
                     kHastati + kMorale + "12", kHastati + kMorale + "14" + kRebalanced,
                     kHoplites + kMorale + "20", kThessalians + kMorale + "22",
                     kThessalians + kMorale + "24" + kRebalanced}},
        RewriteCase{
            "AllThreeAtOnce",
            Joined(kCavalryOfJulii,
                   {"--characteristic=cost", "--whole=1", "--tenths=2", "--rebalance"}),
            {{"stat_cost        1, 450, 150, 60, 60, 600, 4, 110",
              "stat_cost        1, 540, 150, 60, 60, 720, 4, 110"},
             {"stat_cost        1, 500, 150, 60, 60, 660, 4, 110",
              "stat_cost        1, 600, 150, 60, 60, 792, 4, 110"}},
            {kCavalry + kCost + "540", kCavalry + kCustom + "720",
             kCavalry + kCost + "600" + kRebalanced, kCavalry + kCustom + "792" + kRebalanced}},
        // The help's examples of the stats beyond the seed's three.
        RewriteCase{"AttackPlusTwoForRomansJulii",
                    {"--characteristic=attack", "--function=add", "--whole=2", "--use-filter",
                     "--faction-filter", "--factions-file=julii.txt"},
                    {{"stat_pri         7, 3, no", "stat_pri         9, 3, no"},
                     {"stat_pri         2, 0, pilum", "stat_pri         4, 0, pilum"}},
                    {kCavalry + "Атака (stat_pri 1):= 9", kHastati + "Атака (stat_pri 1):= 4"}},
        RewriteCase{"DoubleTheSoldiersOfLightInfantry",
                    {"--characteristic=soldiers", "--mode=double", "--use-filter", "--match=all",
                     "--category-filter", "--categories=infantry", "--classes=light"},
                    {{"soldier          roman_hastati, 40, 0, 1",
                      "soldier          roman_hastati, 80, 0, 1"}},
                    {kHastati + "Численность отряда (soldier 2):= 80"}},
        RewriteCase{"UpkeepOneAndAHalfForCavalryNames",
                    {"--characteristic=upkeep", "--whole=1", "--tenths=5", "--use-filter",
                     "--name=*cavalry*", "--rebalance"},
                    {{"stat_cost        1, 450, 150, 60, 60, 600, 4, 110",
                      "stat_cost        1, 450, 225, 60, 60, 600, 4, 110"},
                     {"stat_cost        1, 500, 150, 60, 60, 660, 4, 110",
                      "stat_cost        1, 500, 225, 60, 60, 660, 4, 110"},
                     {"stat_cost        1, 540, 150, 60, 60, 540, 4, 120",
                      "stat_cost        1, 540, 225, 60, 60, 540, 4, 120"},
                     {"stat_cost        1, 560, 150, 60, 60, 580, 4, 120",
                      "stat_cost        1, 560, 225, 60, 60, 580, 4, 120"}},
                    {kCavalry + "Содержание (stat_cost 3):= 225",
                     kCavalry + "Содержание (stat_cost 3):= 225" + kRebalanced,
                     kThessalians + "Содержание (stat_cost 3):= 225",
                     kThessalians + "Содержание (stat_cost 3):= 225" + kRebalanced}}),
    [](const auto& info) { return std::string(info.param.name); });

// The options section of --help, one entry per option: its name line joined
// with the description lines under it.
std::vector<std::string> HelpEntries(const std::string& help) {
    // Entries stay empty when the help has no "Options:" section, so the test's set comparison
    // then fails.
    std::vector<std::string> entries;
    const std::size_t section = help.find("\nOptions:\n");
    if (section == std::string::npos) return entries;
    // Skips the ten characters of "\nOptions:\n" to start at the first option line.
    std::stringstream stream(help.substr(section + 10));
    // An empty line ends the section. Text after it is not part of any entry.
    for (std::string line; std::getline(stream, line) && !line.empty();) {
        // A line starting with two blanks and a dash begins a new option. Any other line continues
        // the last entry, joined without a separator.
        if (line.starts_with("  -")) {
            entries.push_back(line);
        } else if (!entries.empty()) {
            entries.back() += line;
        }
    }
    return entries;
}

// Checks that every option is listed in the help and that each one, except help and version,
// states a default.
TEST_F(CliTest, HelpListsEveryOptionWithItsDefault) {
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    std::set<std::string> listed;
    for (const std::string& entry : HelpEntries(help.out)) {
        // The option's name is the text from column two up to the next blank: "  --whole ..."
        // gives "--whole".
        const std::string name = entry.substr(2, entry.find(' ', 2) - 2);
        listed.insert(name);
        // Help and version take no value, so they have no default to state.
        if (name == "-h,--help" || name == "--version") continue;
        EXPECT_NE(entry.find("(default: "), std::string::npos) << entry;
    }
    // An exact set, so an option that is added to or dropped from the help must also be added to
    // or dropped from this list.
    EXPECT_EQ(listed,
              (std::set<std::string>{
                  "-h,--help",     "--version",        "--use-filter",     "--category-filter",
                  "--categories",  "--faction-filter", "--factions-file",  "--morale-range",
                  "--cost-range",  "--turns-range",    "--characteristic", "--mode",
                  "--absolute",    "--function",       "--whole",          "--tenths",
                  "--no-sync",     "--dry-run",        "--report",         "--report-separator",
                  "--match",       "--rebalance",      "--classes",        "--attributes",
                  "--name",        "--range",          "--keep-layout",    "--recipe",
                  "--save-recipe", "--clamp",          "--diff",           "--check"}));
}

// "/?" alone is a Windows user's way to ask for help; on POSIX it names a
// file in the root, as any other path.
TEST_F(CliTest, SlashQuestionMarkAloneAsksForHelpOnWindows) {
    // On Windows "/?" alone prints the same text as --help. On POSIX it is a file in the root.
    const Outcome asked = Run({"/?"});
#ifdef _WIN32
    const Outcome help = Run({"--help"});
    EXPECT_EQ(asked.exitCode, 0);
    EXPECT_EQ(asked.out, help.out);
    EXPECT_NE(asked.out.find("\nOptions:\n"), std::string::npos);
    EXPECT_EQ(asked.err, "");
#else
    // On POSIX the path is missing, so the run fails like any other missing input.
    EXPECT_EQ(asked.exitCode, 1);
    EXPECT_EQ(asked.LastErrLine(), "File not found");
#endif
    // Among other arguments it is a path on every platform.
    const Outcome withOthers = Run({"--whole=3", "/?"});
    EXPECT_EQ(withOthers.exitCode, 1);
    EXPECT_EQ(withOthers.out.find("Options:"), std::string::npos);
}

// Prints only the program's name and version, then exits with 0.
TEST_F(CliTest, VersionPrintsNameAndVersion) {
    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "unitbatch-cli 0.1\n");
}

}  // namespace
}  // namespace unitbatch
