// The companion's recipes, end to end: a recipe run, a recipe saved from the
// options and replayed, and the recipes it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"

namespace unitbatch {
namespace {

using testing::CliTest;
using testing::Outcome;
using testing::ReadFile;
using testing::WriteFile;

// Every recipe test replaces the input's text with the remastered fixture.
class CliRecipeTest : public CliTest {
  protected:
    void SetUp() override {
        WriteFile(input, ReadFile(UNITBATCH_FIXTURES "/remastered_units.txt"));
    }
};

// The recipe of the manual: three rules, with comments.
const char* const kThreeRules = R"(# Roman cavalry attack +2
[[rule]]
characteristic = "attack"
use-filter = true
match = "all"
category-filter = true
categories = ["cavalry"]
faction-filter = true
factions = ["romans_julii"]
function = "add"
whole = 2

# Every unit's upkeep x1.1
[[rule]]
characteristic = "upkeep"
whole = 1
tenths = 1

# Soldiers doubled for units whose name matches *hastati*
[[rule]]
characteristic = "soldiers"
use-filter = true
name = ["*hastati*"]
mode = "double"
)";

// The three rules of kThreeRules applied to the remastered fixture; the run must succeed before
// its log is compared.
TEST_F(CliRecipeTest, RunsEveryRuleUnitByUnit) {
    WriteFile(dir.File("recipe.toml"), kThreeRules);
    const Outcome r = Run({"--recipe=recipe.toml", "export_descr_unit.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Log lines start with the unit's type line as it stands in the file, padding kept, followed
    // by a colon and spaces.
    const std::string cavalry = "type             roman cavalry:      ";
    const std::string hastati = "type             roman hastati:      ";
    // The created-file line comes first. Then there is one line per changed stat, in the units'
    // order and, within a unit, in the rules' order, so hastati's upkeep (rule 2) comes before its
    // soldiers (rule 3). Only roman cavalry passes rule 1 ("match all" needs both its category and
    // its faction). Thessalian cavalry is cavalry but not romans_julii, so only its upkeep
    // changes. Every upkeep is multiplied by 1.1 (whole 1, tenths 1).
    EXPECT_EQ(r.OutLines(),
              (std::vector<std::string>{
                  "Файл создан :_new_export_descr_unit.txt",
                  cavalry + "Атака (stat_pri 1):= 9",
                  cavalry + "Содержание (stat_cost 3):= 165",
                  hastati + "Содержание (stat_cost 3):= 110",
                  hastati + "Численность отряда (soldier 2):= 80",
                  "type             greek hoplites:      Содержание (stat_cost 3):= 198",
                  "type             thessalian cavalry:      Содержание (stat_cost 3):= 165",
              }));
}

// A rule saved from the options, and replayed, gives the run of the options.
TEST_F(CliRecipeTest, SavedRecipeReplaysTheOptions) {
    // One rule using a function with whole and tenths, a name filter, --rebalance and
    // --keep-layout, so that the saved recipe has to keep each kind of option.
    const std::vector<std::string> rule = {"--characteristic=defence",
                                           "--function=subtract",
                                           "--whole=1",
                                           "--tenths=5",
                                           "--use-filter",
                                           "--name=*cavalry*",
                                           "--rebalance",
                                           "--keep-layout"};
    std::vector<std::string> save = rule;
    save.push_back("--save-recipe=saved.toml");
    // Saving takes no input file. It writes saved.toml, prints nothing, and creates no output.
    const Outcome saved = Run(save);
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_EQ(saved.out, "");
    EXPECT_FALSE(std::filesystem::exists(output)) << "a save runs nothing";

    std::vector<std::string> direct = rule;
    direct.push_back("export_descr_unit.txt");
    // The plain run with the same options gives the reference log and output.
    const Outcome plain = Run(direct);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const std::string expected = ReadFile(output);

    // Replaying the saved recipe has to give the same log and the same output bytes.
    const Outcome replayed = Run({"--recipe=saved.toml", "export_descr_unit.txt"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, plain.out);
    EXPECT_EQ(ReadFile(output), expected);

    // Standard output takes the recipe too.
    save.back() = "--save-recipe=-";
    // The last option was --save-recipe=saved.toml; with "-" the same recipe text goes to standard
    // output instead, and must equal the saved file.
    EXPECT_EQ(Run(save).out, ReadFile(dir.File("saved.toml")));
}

// A recipe the companion refuses with status 2.
struct RefusedCase {
    const char* name;
    // An empty text writes no r.toml; MissingFile relies on this and names none.toml.
    std::string recipe;  // the file's text; none: no file
    std::vector<std::string> args;
    // Compared whole with the last line of standard error.
    std::string message;  // the last line of standard error
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class CliRefusedRecipeTest : public CliRecipeTest,
                             public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(CliRefusedRecipeTest, ExitsTwoAndWritesNothing) {
    const RefusedCase& c = GetParam();
    // Each test gets its own folder from CliTest, so r.toml is written only when the case has
    // text.
    if (!c.recipe.empty()) WriteFile(dir.File("r.toml"), c.recipe);
    const Outcome r = Run(c.args);
    // A refused recipe runs nothing, so standard output is empty and no output file appears.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.LastErrLine(), c.message);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(output));
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, CliRefusedRecipeTest,
    ::testing::Values(RefusedCase{"UnknownKey",
                                  "[[rule]]\nwhole = 2\nfaction = [\"egypt\"]\n",
                                  {"--recipe=r.toml", "export_descr_unit.txt"},
                                  "r.toml:3: faction: unknown key"},
                      RefusedCase{"NoRule",
                                  "# nothing\n",
                                  {"--recipe=r.toml", "export_descr_unit.txt"},
                                  "r.toml:1: rule: the recipe has no [[rule]]"},
                      RefusedCase{"MissingFile",
                                  "",
                                  {"--recipe=none.toml", "export_descr_unit.txt"},
                                  "none.toml: File not found"},
                      RefusedCase{"RuleOptionBesideIt",
                                  "[[rule]]\n",
                                  {"--recipe=r.toml", "--rebalance", "export_descr_unit.txt"},
                                  "Run 'unitbatch-cli --help' for the options."},
                      RefusedCase{
                          "SaveAndReplayAtOnce",
                          "[[rule]]\n",
                          {"--recipe=r.toml", "--save-recipe=s.toml", "export_descr_unit.txt"},
                          "Run 'unitbatch-cli --help' for the options."}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines a dry run would rewrite, as a unified diff on standard output.
TEST_F(CliRecipeTest, DryRunDiffShowsEachRewrittenLine) {
    // A dry run with --diff: the diff takes standard output, and the log moves to standard error.
    const Outcome r = Run({"--characteristic=attack", "--function=add", "--whole=1", "--use-filter",
                           "--name=*hastati*", "--dry-run", "--diff", "export_descr_unit.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string hastati = "type             roman hastati";
    EXPECT_EQ(r.out,
              "--- export_descr_unit.txt\n"
              "+++ _new_export_descr_unit.txt\n"
              "@@ -35 +35 @@\n"
              "-stat_pri         2, 0, pilum, 35, 2, thrown, blade, piercing, spear, 25 ,1\n"
              "+stat_pri         3, 0, pilum, 35, 2, thrown, blade, piercing, spear, 25 ,1\n");
    // The whole log is on standard error, with no created-file line, because nothing is created.
    EXPECT_EQ(r.err, hastati + ":      Атака (stat_pri 1):= 3\n");
    EXPECT_FALSE(std::filesystem::exists(output));
}

// A run completes as ever, and says on standard error what it read
// otherwise than its user may think, or lost, and which new values the game
// cannot use.
TEST_F(CliRecipeTest, RunTellsWhatItLosesOnStandardError) {
    // Three problems in one file: a carriage return inside the second line, type b on the third
    // line before a's ownership, and a Ctrl-Z line fifth, after which type c is never read.
    WriteFile(input,
              "type a\r\nstat_mental\r 5, x\r\ntype b\r\nownership x\r\n"
              "\x1a\r\ntype c\r\nownership c\r\n");
    const Outcome r = Run({"export_descr_unit.txt"});
    // These findings do not fail a run; unlike --check's 3, the status stays 0.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.OutLines().size(), 2u);  // the created file and one rewrite
    // The stray carriage return is dropped and morale 5 becomes 10. Since a and b are read as one
    // unit, stat_mental is rewritten once, and nothing from the Ctrl-Z on reaches the output.
    EXPECT_EQ(ReadFile(output), "type a\r\nstat_mental  10, x\r\ntype b\r\nownership x\r\n");
    std::vector<std::string> kinds;
    std::stringstream lines(r.err);
    for (std::string line; std::getline(lines, line);) {
        // Keeps each line up to its second colon. For "export_descr_unit.txt:2: carriage-return:
        // ..." the first find stops after the file name and the second after the line number,
        // giving "export_descr_unit.txt:2".
        kinds.push_back(line.substr(0, line.find(':', line.find(':') + 1)));
    }
    // Findings are printed in the file's line order, one line each.
    EXPECT_EQ(kinds, (std::vector<std::string>{"export_descr_unit.txt:2", "export_descr_unit.txt:3",
                                               "export_descr_unit.txt:5"}))
        << r.err;
    EXPECT_NE(r.err.find(":2: carriage-return: "), std::string::npos);
    EXPECT_NE(r.err.find(":3: unfinished-unit: "), std::string::npos);
    EXPECT_NE(r.err.find(":5: end-of-input: "), std::string::npos);
}

// Setting turns to -1 puts four units below the limit of 0 to 244. The log gives one line for the
// stat, not one per unit: it gives the count and names the first unit with its new value, pointing
// at that unit's line.
TEST_F(CliRecipeTest, NewValuesOutsideTheLimitsOneLinePerStat) {
    const Outcome r = Run(
        {"--characteristic=turns", "--mode=absolute", "--absolute=-1", "export_descr_unit.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Each unit's log still goes to standard output, so standard error holds only this finding.
    // With --clamp the same run keeps its values within the limits and says nothing.
    EXPECT_EQ(r.err,
              "export_descr_unit.txt:6: limit: Скорость найма (stat_cost 1) после изменения вне "
              "пределов игры (от 0 до 244) у 4 юнитов; первый — «roman cavalry» (строка 6): -1\n");
    // Kept within them, nothing to say.
    EXPECT_EQ(Run({"--characteristic=turns", "--mode=absolute", "--absolute=-1", "--clamp",
                   "export_descr_unit.txt"})
                  .err,
              "");
}

}  // namespace
}  // namespace unitbatch
