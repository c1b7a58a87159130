// Recipes: several rules in one pass, and their TOML files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conversion_error.h"
#include "lines/line_reader.h"
#include "lines/line_writer.h"
#include "lines/memory_sink.h"
#include "memory_streams.h"
#include "recipe/recipe_file.h"
#include "recording_observer.h"
#include "run/convert_lines.h"
#include "run/csv_report.h"

namespace unitbatch {
namespace {

using testing::RecordingObserver;

using testing::StringSource;

// Holds the output bytes, the observer's log lines and the CSV report bytes of one run.
struct Converted {
    std::string output;
    std::vector<std::string> log;
    std::string report;
};

// Reads the string through LineReader, runs ConvertLines with every rule in one pass and writes
// into a memory sink, while CsvReport fills a second sink. writer.Close and report.Flush come
// before Bytes is read, so the returned texts are complete. A tiny bufferSize such as 13 is
// compared against the default further down, and the output must not change.
Converted Convert(const std::string& input, std::span<const ConversionSettings> rules,
                  bool keepLayout = false, std::size_t bufferSize = 256 * 1024) {
    StringSource source(input);
    MemorySink sink;
    MemorySink table;
    LineReader reader(source, bufferSize, keepLayout);
    LineWriter writer(sink);
    RecordingObserver observer;
    CsvReport report(table, rules);
    ConvertLines(reader, writer, rules, observer, nullptr, &report);
    writer.Close();
    report.Flush();
    return {sink.Bytes(), observer.log, table.Bytes()};
}

Converted Convert(const std::string& input, const ConversionSettings& rule,
                  bool keepLayout = false) {
    // Wraps the one rule in a one-element span, so a single rule also goes through the
    // several-rule path with the default buffer size.
    return Convert(input, std::span<const ConversionSettings>(&rule, 1), keepLayout);
}

// A unit file of units with every stat the rules below read, some with
// rebalanced stats, line ends of every kind.
std::string UnitFile(std::uint32_t seed) {
    // A small deterministic generator: the seed is scrambled by a multiplication, then each draw
    // takes a linear congruential step. (state >> 8) % n gives a value from 0 to n - 1. The same
    // seed always builds the same file, so a failing seed can be rerun.
    std::uint32_t state = seed * 2654435761u + 7;
    const auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    const char* const categories[] = {"cavalry", "infantry", "siege", "ship"};
    // "slave, gauls" makes an ownership line with two entries.
    const char* const factions[] = {"romans_julii", "egypt", "slave, gauls"};
    std::string text = "; recipes\r\n";
    for (int unit = 0; unit < 60; ++unit) {
        const auto line = [&](const std::string& content) {
            text += content;
            // About one line in three ends in LF only and the rest in CRLF, so both kinds of line
            // end are mixed in one file.
            text += next(3) == 0 ? "\n" : "\r\n";
        };
        const auto number = [&](std::uint32_t n) { return std::to_string(next(n)); };
        // Roughly half the unit names end in " peasant", the names that the third rule's
        // "*peasant*" pattern selects.
        line("type             unit " + std::to_string(unit) + (next(2) ? " peasant" : ""));
        line(std::string("category         ") + categories[next(4)]);
        line("soldier          men, " + number(60) + ", 0, 1");
        line("stat_pri         " + number(20) + ", " + number(10) + ", no, 0, 0, melee");
        line("stat_pri_armour  " + number(15) + ", " + number(15) + ", " + number(5) + ", metal");
        line("stat_mental      " + number(16) + ", normal, trained");
        line("stat_cost        " + number(5) + ", " + number(2000) + ", " + number(300) +
             ", 60, 90, " + number(2000) + " ; old");
        line(std::string("ownership        ") + factions[next(3)] + "  ");
        // About one unit in three gets a rebalance_statblock with its own stat_pri, stat_mental
        // and stat_cost lines.
        if (next(3) == 0) {
            line("rebalance_statblock");
            line("stat_pri         " + number(20) + ", " + number(10) + ", no");
            line("stat_mental      " + number(16) + ", normal");
            line("stat_cost        " + number(5) + ", " + number(2000) + ", " + number(300));
        }
    }
    return text;
}

// Rules that read what earlier rules change.
std::vector<ConversionSettings> ThreeRules() {
    // Rule one adds 2 to field 1 of stat_pri for units whose category passes, with infantry, siege
    // and handler turned off; it also changes rebalanced stats. Rule two changes cost with whole 1
    // and tenths 1, the pair the recipe file below marks as x1.1. Rule three doubles field 2 of
    // soldier for names matching "*peasant*".
    std::vector<ConversionSettings> rules(3);
    rules[0].characteristic = Characteristic::Field;
    rules[0].field = {"stat_pri", 1};
    rules[0].function = ChangeFunction::Add;
    rules[0].wholePart = 2;
    rules[0].useFilter = true;
    rules[0].useCategoryFilter = true;
    rules[0].categoryInfantry = rules[0].categorySiege = rules[0].categoryHandler = false;
    rules[0].changeRebalancedStats = true;

    rules[1].characteristic = Characteristic::Cost;
    rules[1].wholePart = 1;
    rules[1].tenths = 1;
    rules[1].useFilter = true;
    // The range 10 to 100 is checked against the attack as rule one left it, so this rule's
    // selection depends on running after rule one.
    rules[1].statRanges = {{{"stat_pri", 1}, 10, 100}};  // sees rule 1's attack

    rules[2].characteristic = Characteristic::Field;
    rules[2].field = {"soldier", 2};
    rules[2].changeMode = ChangeMode::Double;
    rules[2].useFilter = true;
    rules[2].useNameFilter = true;
    rules[2].namePatterns = {"*peasant*"};
    rules[2].changeRebalancedStats = true;
    return rules;
}

// A single rule given as a one-element span must match the single-rule ConvertLines overload byte
// for byte: output, log and report.
TEST(RecipeRunTest, OneRuleIsThePlainRun) {
    const std::string input = UnitFile(1);
    for (const ConversionSettings& rule : ThreeRules()) {
        StringSource source(input);
        MemorySink sink;
        MemorySink table;
        LineReader reader(source);
        LineWriter writer(sink);
        RecordingObserver observer;
        CsvReport report(table, std::span<const ConversionSettings>(&rule, 1));
        ConvertLines(reader, writer, rule, observer, nullptr, &report);
        writer.Close();
        report.Flush();
        const Converted recipe = Convert(input, rule);
        EXPECT_EQ(recipe.output, sink.Bytes());
        EXPECT_EQ(recipe.log, observer.log);
        EXPECT_EQ(recipe.report, table.Bytes());
    }
}

// A recipe's output is that of its rules run one after another, each on the
// output of the one before, whatever the way of writing lines out.
TEST(RecipeRunTest, EqualsTheRulesRunOneAfterAnother) {
    const std::vector<ConversionSettings> rules = ThreeRules();
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        for (const bool keepLayout : {false, true}) {
            const std::string input = UnitFile(seed);
            std::string chained = input;
            std::vector<std::string> chainedLog;
            // The chained run applies each rule to the full output of the one before.
            for (const ConversionSettings& rule : rules) {
                Converted step = Convert(chained, rule, keepLayout);
                chained = step.output;
                chainedLog.insert(chainedLog.end(), step.log.begin(), step.log.end());
            }
            // The recipe runs once with a 13-byte buffer and once with 256 KiB, and both must give
            // the chained output.
            for (const std::size_t bufferSize : {std::size_t{13}, std::size_t{256 * 1024}}) {
                Converted recipe = Convert(input, rules, keepLayout, bufferSize);
                // Comparing with == means a failure prints only the seed, not two whole files.
                EXPECT_TRUE(recipe.output == chained) << "seed " << seed;
                // The same log lines; in the recipe's, unit by unit.
                std::sort(recipe.log.begin(), recipe.log.end());
                std::sort(chainedLog.begin(), chainedLog.end());
                EXPECT_EQ(recipe.log, chainedLog);
            }
        }
    }
}

TEST(RecipeRunTest, LaterRuleSeesAnEarlierRulesChange) {
    std::vector<ConversionSettings> rules(2);
    rules[1].useFilter = true;
    rules[1].useMoraleRange = true;
    rules[1].moraleFrom = 10;
    rules[1].moraleTo = 20;
    rules[1].function = ChangeFunction::Add;
    rules[1].wholePart = 1;
    const Converted run = Convert(
        "type a\r\nstat_mental 6, x\r\nownership a\r\ntype b\r\nstat_mental 3, x\r\nownership "
        "b\r\n",
        rules);
    // Rule one, left at its defaults, doubles morale: 6 becomes 12 and 3 becomes 6. Rule two adds
    // 1 only where morale is from 10 to 20 after that. So a goes from 12 to 13, while b's 6 falls
    // outside and stays 6. That is why a is logged twice and b once.
    EXPECT_EQ(run.output,
              "type a\r\nstat_mental  13, x\r\nownership a\r\ntype b\r\nstat_mental  6, x\r\n"
              "ownership b\r\n");
    // Unit by unit, rule by rule.
    EXPECT_EQ(run.log, (std::vector<std::string>{"type a:      боевой дух установлен:= 12",
                                                 "type a:      боевой дух установлен:= 13",
                                                 "type b:      боевой дух установлен:= 6"}));
    // Before the first rule, after the last; which rule selected the unit.
    EXPECT_EQ(run.report,
              "line,name,category,ownership,selected_1,selected_2,morale_before,morale_after,"
              "rebalance_morale_before,rebalance_morale_after\r\n"
              "1,a,,a,yes,yes,6,13,,\r\n"
              "4,b,,b,yes,no,3,6,,\r\n");
}

TEST(RecipeRunTest, RebalanceInSomeRulesOnly) {
    std::vector<ConversionSettings> rules(2);
    rules[1].characteristic = Characteristic::Cost;
    rules[1].function = ChangeFunction::Add;
    rules[1].wholePart = 1;
    rules[1].changeRebalancedStats = true;
    const Converted run = Convert(
        "type a\r\nstat_mental 6, x\r\nstat_cost 1, 100, 5\r\nownership a\r\n"
        "rebalance_statblock\r\nstat_mental 7, x\r\nstat_cost 1, 200, 5\r\n",
        rules);
    // Rule one's default leaves the rebalanced morale at 7 and every cost alone, while it doubles
    // the main morale from 6 to 12. Rule two sets changeRebalancedStats, so both costs gain 1: 100
    // becomes 101 and 200 becomes 201.
    EXPECT_EQ(run.output,
              "type a\r\nstat_mental  12, x\r\nstat_cost 1, 101, 5\r\nownership a\r\n"
              "rebalance_statblock\r\nstat_mental 7, x\r\nstat_cost 1, 201, 5\r\n");
}

TEST(RecipeRunTest, ErrorNamesTheLineAsTheInputHasIt) {
    std::vector<ConversionSettings> rules(2);
    rules[0].characteristic = rules[1].characteristic = Characteristic::Field;
    rules[0].field = {"stat_pri", 1};
    rules[1].field = {"stat_pri", 2};
    // Rule one reads field 1, which is 7 and valid. Rule two reads field 2, "3z", and that fails.
    const std::string input = "type a\r\nstat_pri 7, 3z\r\nownership a\r\n";
    StringSource source(input);
    MemorySink sink;
    LineReader reader(source);
    LineWriter writer(sink);
    RecordingObserver observer;
    try {
        ConvertLines(reader, writer, rules, observer);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), "'3z' is not a valid integer value");
        // The error carries the 1-based line number and the line's text without its line end, as
        // the input has it.
        ASSERT_TRUE(e.line());
        EXPECT_EQ(e.line()->number, 2u);
        EXPECT_EQ(e.line()->text, "stat_pri 7, 3z");
    }
    // The failure leaves the observer's log empty.
    EXPECT_TRUE(observer.log.empty());
}

// Recipe files ------------------------------------------------------------------

struct BadRecipe {
    // message is either the whole expected text or, when it ends in ": ", only its start.
    const char* name;
    const char* text;
    const char* message;
};

void PrintTo(const BadRecipe& c, std::ostream* os) { *os << c.name; }

class BadRecipeTest : public ::testing::TestWithParam<BadRecipe> {};

// A message that ends in ": " is the start of the whole, which the TOML
// reader words.
TEST_P(BadRecipeTest, NamesTheFileTheLineAndTheKey) {
    try {
        // Every error has the form "file:line: key: message", with the file name passed in here.
        ReadRecipe(GetParam().text, "r.toml");
        FAIL() << "read";
    } catch (const RecipeError& e) {
        const std::string expected = GetParam().message;
        // Messages from the TOML parser itself are checked only up to this prefix.
        if (expected.ends_with(": ")) {
            EXPECT_TRUE(std::string(e.what()).starts_with(expected)) << e.what();
        } else {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

// An unknown key is reported at its own line, 3. The only top-level keys accepted are keep-layout,
// clamp and rule. 2147483648 is one past the largest 32-bit int, and morale-range needs exactly
// two integers.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadRecipeTest,
    ::testing::Values(
        BadRecipe{"UnknownKey", "[[rule]]\ncharacteristic = \"attack\"\nwhol = 2\n",
                  "r.toml:3: whol: unknown key"},
        BadRecipe{"UnknownTopLevelKey", "keep_layout = true\n[[rule]]\n",
                  "r.toml:1: keep_layout: unknown key (expected keep-layout, clamp or [[rule]])"},
        BadRecipe{"WrongType", "[[rule]]\n\nuse-filter = \"yes\"\n",
                  "r.toml:3: use-filter: expected true or false"},
        BadRecipe{"WrongTypeInAnArray", "[[rule]]\nname = [\"*a*\", 5]\n",
                  "r.toml:2: name: expected a string"},
        BadRecipe{"BoundsNotAPair", "[[rule]]\nmorale-range = [1, 2, 3]\n",
                  "r.toml:2: morale-range: expected an array of two integers [FROM, TO]"},
        BadRecipe{"NumberOutside32Bits", "[[rule]]\nwhole = 2147483648\n",
                  "r.toml:2: whole: 2147483648 is outside the 32-bit range"},
        BadRecipe{"UnknownWord", "[[rule]]\nmode = \"triple\"\n",
                  "r.toml:2: mode: unknown value 'triple' (expected absolute, function or double)"},
        BadRecipe{"UnknownStat", "[[rule]]\ncharacteristic = \"speed\"\n",
                  "r.toml:2: characteristic: unknown stat 'speed' (expected a stat of the "
                  "catalogue or KEYWORD:FIELD)"},
        BadRecipe{"BadRange", "[[rule]]\nrange = [\"morale:1,2\"]\n",
                  "r.toml:2: range: 'morale' has a range of its own (morale-range, cost-range or "
                  "turns-range)"},
        BadRecipe{"NotToml", "[[rule]]\nwhole = \n", "r.toml:2: not a TOML file: "},
        BadRecipe{"NoRule", "keep-layout = true\n", "r.toml:1: rule: the recipe has no [[rule]]"},
        BadRecipe{"RuleNotATable", "rule = 5\n", "r.toml:1: rule: expected [[rule]] tables"}));

// Rules of every kind of setting, written and read back.
std::vector<ConversionSettings> RulesOfEveryKind() {
    // Rule 0 keeps every default. The faction list holds a name with spaces, an empty name, and
    // quote and backslash bytes, so the writer's escaping has to round-trip them. INT_MIN is
    // written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    std::vector<ConversionSettings> rules(6);
    rules[1].characteristic = Characteristic::Cost;
    rules[1].useFilter = true;
    rules[1].match = FilterMatch::All;
    rules[1].useCategoryFilter = true;
    rules[1].categoryCavalry = false;
    rules[1].categoryShip = true;
    rules[1].useFactionFilter = true;
    rules[1].factions = {"romans_julii", " egypt ", "", "\"quoted\\\""};
    rules[1].useMoraleRange = true;
    rules[1].moraleFrom = -2147483647 - 1;
    rules[1].moraleTo = 2147483647;
    rules[1].useCostRange = true;
    rules[1].useTurnsRange = true;
    rules[1].turnsFrom = 3;
    rules[2].characteristic = Characteristic::RecruitmentTurns;
    rules[2].changeMode = ChangeMode::Absolute;
    rules[2].absoluteValue = -4;
    rules[2].changeRebalancedStats = true;
    rules[3].characteristic = Characteristic::Field;
    rules[3].field = {"stat_ground", 3};
    rules[3].changeMode = ChangeMode::Double;
    rules[3].useClassFilter = true;
    rules[3].classes = {"light", "heavy"};
    rules[3].useAttributeFilter = true;
    rules[3].attributes = {"general_unit"};
    rules[3].useNameFilter = true;
    rules[3].namePatterns = {"*cavalry*", "?oman*"};
    rules[3].statRanges = {{{"stat_pri", 1}, 5, 10}, {{"stat_ground", 2}, -3, 3}};
    rules[4].characteristic = Characteristic::Field;
    rules[4].field = {"soldier", 2};
    rules[4].function = ChangeFunction::Divide;
    rules[4].wholePart = 0;
    rules[4].tenths = 15;
    rules[5].useCategoryFilter = true;
    rules[5].categoryCavalry = rules[5].categoryInfantry = false;
    // With all four flags off and the category filter on, rule 5 lets no category through.
    rules[5].categorySiege = rules[5].categoryHandler = false;  // no category passes
    return rules;
}

TEST(RecipeFileTest, WrittenRecipeReadsBackAsTheSame) {
    for (const bool keepLayout : {false, true}) {
        // The third member is set opposite to keepLayout, so each loop pass checks both flags with
        // different values.
        const Recipe recipe{RulesOfEveryKind(), keepLayout, !keepLayout};
        const std::string text = WriteRecipe(recipe);
        // The whole recipe must compare equal after being written and read back; on a failure the
        // text is printed.
        EXPECT_EQ(ReadRecipe(text, "r.toml"), recipe) << text;
    }
}

TEST(RecipeFileTest, CommentsAndDefaults) {
    // Text after # is ignored, even after a table header or a value. An empty [[rule]] gives
    // default settings, and a missing keep-layout reads as false.
    const Recipe recipe = ReadRecipe(
        "# Three rules\n"
        "[[rule]]   # every default\n"
        "[[rule]]\n"
        "characteristic = \"upkeep\"  # x1.1\n"
        "whole = 1\n"
        "tenths = 1\n",
        "r.toml");
    ASSERT_EQ(recipe.rules.size(), 2u);
    EXPECT_EQ(recipe.rules[0], ConversionSettings{});
    EXPECT_FALSE(recipe.keepLayout);
    ConversionSettings upkeep;
    // "upkeep" reads as field 3 of stat_cost, not as a stat kind of its own.
    upkeep.characteristic = Characteristic::Field;
    upkeep.field = {"stat_cost", 3};
    upkeep.wholePart = 1;
    upkeep.tenths = 1;
    EXPECT_EQ(recipe.rules[1], upkeep);
}

}  // namespace
}  // namespace unitbatch
