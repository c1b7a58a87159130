// The stats beyond the seed's three: which lines hold a field, how a field is
// read past comments, how it changes and what is logged; the conditions that
// came with them; the stat names the companion and recipes take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion_error.h"
#include "recording_observer.h"
#include "units/analyse.h"
#include "units/name_pattern.h"
#include "units/stat_catalogue.h"
#include "units/unit_filter.h"

namespace unitbatch {
namespace {

using testing::AnalyseAndLog;
using testing::RecordingObserver;

// The kind rule ------------------------------------------------------------

struct KindCase {
    const char* keyword;
    const char* line;
    bool holds;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.keyword << " | " << c.line; }

class KindRuleTest : public ::testing::TestWithParam<KindCase> {};

// The cases expect Holds to accept a line only when it starts at column 0 with the keyword, in any
// case. The next byte, if there is one, must end the word: a space, tab or byte 0x01 does, while
// an underscore or a letter does not. The seed keywords stat_cost and stat_mental still match as
// prefixes.
TEST_P(KindRuleTest, FieldLinesOfTheKeyword) {
    const KindCase& c = GetParam();
    // The field index is fixed at 1 because only the line test is checked here, not which field is
    // read.
    const ValueSpec field(StatField{c.keyword, 1});
    EXPECT_EQ(field.Holds(c.line), c.holds);
}

// An underscore that continues the keyword makes a different stat, so stat_pri_armour is not
// stat_pri, but a bare keyword with nothing after it still counts as a field line.
INSTANTIATE_TEST_SUITE_P(
    NearMisses, KindRuleTest,
    ::testing::Values(KindCase{"stat_pri", "stat_pri         7, 3, no", true},
                      KindCase{"stat_pri", "STAT_PRI\t7", true},
                      KindCase{"stat_pri", "stat_pri", true},  // a field, empty
                      KindCase{"stat_pri", "stat_pri_armour  5, 4, 2, metal", false},
                      KindCase{"stat_pri", "stat_pri_attr    ap", false},
                      KindCase{"stat_pri", "stat_pri_ex      0, 0, 0", false},
                      KindCase{"stat_pri", " stat_pri 7", false},
                      KindCase{"stat_pri_armour", "stat_priarmour 5, 4", false},
                      KindCase{"stat_pri_armour",
                               "stat_pri_armour\x01"
                               "5, 4",
                               true},
                      KindCase{"soldier", "soldiers archers, 40", false},
                      KindCase{"soldier", "soldier archers, 40, 0, 1", true},
                      // The seed's keywords keep their prefix rule.
                      KindCase{"stat_cost", "stat_costs 1, 2, 3", true},
                      KindCase{"stat_mental", "stat_mentality 5, x", true}));

// Fields, comments and changes ------------------------------------------------

struct FieldCase {
    const char* name;
    const char* stat;  // as --characteristic takes it
    // These extra settings are applied after the parsed stat is copied in, so they can change the
    // function and the amount; nullptr keeps the defaults.
    void (*configure)(ConversionSettings&);
    std::vector<std::string> lines;
    std::vector<std::string> expected;  // the lines afterwards; empty: unchanged
    std::vector<std::string> log;
    // When this is nullptr the unit must succeed; otherwise the block must come back as given and
    // nothing may be logged.
    const char* error;  // the message, when the unit fails
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

// This sets the change to adding a whole number: Add(s, 2) turns attack 7 into 9 in AttackPlusTwo.
void Add(ConversionSettings& s, int whole) {
    s.function = ChangeFunction::Add;
    s.wholePart = whole;
}

class FieldChangeTest : public ::testing::TestWithParam<FieldCase> {};

// The stat is parsed from the same text the command line takes, and its characteristic and field
// are copied into the settings before configure runs.
TEST_P(FieldChangeTest, ReadsChangesAndLogs) {
    const FieldCase& c = GetParam();
    ConversionSettings s;
    const ParsedStat stat = ParseStat(c.stat);
    ASSERT_TRUE(stat.stat) << stat.error;
    s.characteristic = stat.stat->characteristic;
    s.field = stat.stat->field;
    if (c.configure != nullptr) c.configure(s);
    UnitBlock block;
    // The block is filled line by line, as a run gathers it, before anything is analysed.
    for (const std::string& line : c.lines) block.AppendLine(line);
    RecordingObserver observer;
    // The last argument differs between the paths: the whole block's size here, and the lines up
    // to and including ownership on the success path.
    if (c.error != nullptr) {
        try {
            AnalyseAndLog(block, s, observer, block.size());
            FAIL() << "no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), c.error);
        }
        // A unit that fails must keep every line as it was, so no partial change may survive the
        // error.
        EXPECT_EQ(block.ToVector(), c.lines);
        EXPECT_TRUE(observer.log.empty());
        return;
    }
    // This is the index of the first line that starts with ownership. For {"type a", "stat_pri
    // ...", "ownership x"} it is 2, so 3 is passed. If no line starts with ownership, find_if
    // returns end and the index equals the line count.
    const std::size_t ownership = static_cast<std::size_t>(
        std::find_if(c.lines.begin(), c.lines.end(),
                     [](const std::string& l) { return l.starts_with("ownership"); }) -
        c.lines.begin());
    AnalyseAndLog(block, s, observer, ownership + 1);
    // An empty expected list means the lines must come back unchanged, as in the missing-field
    // cases.
    EXPECT_EQ(block.ToVector(), c.expected.empty() ? c.lines : c.expected);
    EXPECT_EQ(observer.log, c.log);
}

// Where configure is nullptr, the default settings double the value. Upkeep goes from 300 to 600
// and armour from 5 to 10. For hit points, the last stat_health line's 3 gives 6, and both lines
// take it. For cost, 590 becomes 1180, and the sixth field, 700, becomes the custom battle cost
// 1400. A sixth field that appears only after the ';' is not read.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldChangeTest,
    ::testing::Values(
        FieldCase{"AttackPlusTwo",
                  "attack",
                  [](ConversionSettings& s) { Add(s, 2); },
                  {"type a", "stat_pri         7, 3, no, 0, 0, melee", "ownership x"},
                  {"type a", "stat_pri         9, 3, no, 0, 0, melee", "ownership x"},
                  {"type a:      Атака (stat_pri 1):= 9"},
                  nullptr},
        FieldCase{"CommentAfterTheFieldStays",
                  "upkeep",
                  nullptr,
                  {"type a", "stat_cost 1, 590, 300, 60, 90, 700\t;;;1, 590, 300", "ownership x"},
                  {"type a", "stat_cost 1, 590, 600, 60, 90, 700\t;;;1, 590, 300", "ownership x"},
                  {"type a:      Содержание (stat_cost 3):= 600"},
                  nullptr},
        FieldCase{"FieldOnlyInTheCommentIsMissing",
                  "shield",
                  nullptr,
                  {"type a", "stat_pri_armour  5, 4 ; 2, metal", "ownership x"},
                  {},
                  {},
                  nullptr},
        FieldCase{"CommentBeforeTheFieldLeavesItEmpty",
                  "heat",
                  nullptr,
                  {"type a", "stat_heat ; 3", "ownership x"},
                  {},
                  {},
                  "'' is not a valid integer value"},
        FieldCase{"UnreadableFieldLowerCasedInTheMessage",
                  "charge",
                  nullptr,
                  {"type a", "stat_pri 7, 3X, no", "ownership x"},
                  {},
                  {},
                  "'3x' is not a valid integer value"},
        FieldCase{"MissingFieldLeavesTheUnitAlone",
                  "soldiers",
                  [](ConversionSettings& s) {
                      // A division by zero would fail if any value were computed. The soldier line
                      // has no second field, so the unit is left alone and no error is raised.
                      s.function = ChangeFunction::Divide;
                      s.wholePart = 0;  // nothing is computed, so no division fails
                  },
                  {"type a", "soldier peasants", "ownership x"},
                  {},
                  {},
                  nullptr},
        FieldCase{
            "LastLineGivesTheValueEveryLineTakesIt",
            "hit-points",
            nullptr,
            {"type a", "stat_health 1, 0", "stat_health  3 ,0 ;x", "ownership x"},
            {"type a", "stat_health 6, 0", "stat_health  6 ,0 ;x", "ownership x"},
            {"type a:      Хиты (stat_health 1):= 6", "type a:      Хиты (stat_health 1):= 6"},
            nullptr},
        FieldCase{"KeywordFieldOutsideTheCatalogue",
                  "STAT_GROUND:2",
                  [](ConversionSettings& s) { Add(s, 1); },
                  {"type a", "Stat_Ground 1, -2, 3", "ownership x"},
                  {"type a", "Stat_Ground 1, -1, 3", "ownership x"},
                  {"type a:      Значение (stat_ground 2):= -1"},
                  nullptr},
        FieldCase{"NearMissLinesAreNotTouched",
                  "armour",
                  nullptr,
                  {"type a", "stat_priarmour 5", "stat_pri_armour 5, 4", "ownership x"},
                  {"type a", "stat_priarmour 5", "stat_pri_armour 10, 4", "ownership x"},
                  {"type a:      Броня (stat_pri_armour 1):= 10"},
                  nullptr},
        FieldCase{"RebalancedStatsFromTheirOwnValues",
                  "defence",
                  [](ConversionSettings& s) { s.changeRebalancedStats = true; },
                  {"type a", "stat_pri_armour 5, 4, 2", "ownership x", "rebalance_statblock",
                   "stat_pri_armour 6, 7, 3"},
                  {"type a", "stat_pri_armour 5, 8, 2", "ownership x", "rebalance_statblock",
                   "stat_pri_armour 6, 14, 3"},
                  {"type a:      Навык защиты (stat_pri_armour 2):= 8",
                   "type a:      Навык защиты (stat_pri_armour 2):= 14 (rebalance_statblock)"},
                  nullptr},
        FieldCase{
            "CustomBattleCostReadsPastTheComment",
            "cost",
            nullptr,
            {"type a", "stat_cost        1, 590, 300, 60, 90, 700\t;;;1, 590, 300, 60, 90, 590",
             "ownership x"},
            {"type a", "stat_cost        1, 1180, 300, 60, 90, 1400\t;;;1, 590, 300, 60, 90, 590",
             "ownership x"},
            {"type a:      цена установлена:= 1180",
             "type a:      цена в пользовательской битве установлена:= 1400"},
            nullptr},
        FieldCase{"FiveFieldsBeforeTheCommentHaveNoCustomBattleCost",
                  "cost",
                  nullptr,
                  {"type a", "stat_cost 1, 100, 50, 10, 10 ; 5, x", "ownership x"},
                  {"type a", "stat_cost 1, 200, 50, 10, 10 ; 5, x", "ownership x"},
                  {"type a:      цена установлена:= 200"},
                  nullptr}));

// The new conditions -----------------------------------------------------------

struct ConditionCase {
    const char* name;
    // This turns on one condition and fills its list or ranges; the category condition is set up
    // by the test itself.
    void (*configure)(ConversionSettings&);
    bool any;  // selected when any enabled condition must hold
    bool all;  // ... when all of them must
};

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

// A cavalry unit with a class, attributes and stats; the category condition
// (cavalry only) holds for it in every case.
const std::vector<std::string_view> kUnit = {
    "type             Roman Cavalry ; the Julii's",
    "category         cavalry",
    "class            Heavy ",
    "attributes       sea_faring, General_Unit ,can_sap ; mercenary_unit",
    "stat_pri         7, 3, no",
    "stat_pri_armour  5, 4, 2, metal",
    "ownership        romans_julii"};

class ConditionTest : public ::testing::TestWithParam<ConditionCase> {};

// Each case is checked under Any, under All, and with the category condition off. The category
// condition always holds for kUnit, so Any is true in every case, and All and the lone condition
// both give that condition's own result.
TEST_P(ConditionTest, UnderAnyAndAll) {
    const ConditionCase& c = GetParam();
    ConversionSettings s;
    s.useFilter = true;
    s.useCategoryFilter = true;
    // With infantry, siege and handler off, and ship and non-combatant off by default as the test
    // below shows, cavalry is the category left, and kUnit has it.
    s.categoryInfantry = s.categorySiege = s.categoryHandler = false;
    c.configure(s);
    s.match = FilterMatch::Any;
    EXPECT_EQ(FilterUnit(kUnit, s).selected, c.any);
    s.match = FilterMatch::All;
    EXPECT_EQ(FilterUnit(kUnit, s).selected, c.all);
    // Alone, the condition decides.
    s.useCategoryFilter = false;
    EXPECT_EQ(FilterUnit(kUnit, s).selected, c.all);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionTest,
    ::testing::Values(ConditionCase{"ClassInTheList",
                                    [](ConversionSettings& s) {
                                        // kUnit's class is "Heavy " with a trailing blank. It is
                                        // expected to match " heavy", so the two sides are
                                        // compared without surrounding blanks and without case.
                                        s.useClassFilter = true;
                                        s.classes = {"light", " heavy"};
                                    },
                                    true, true},
                      ConditionCase{"ClassNotInTheList",
                                    [](ConversionSettings& s) {
                                        s.useClassFilter = true;
                                        s.classes = {"light", "spearmen"};
                                    },
                                    true, false},
                      ConditionCase{"AttributeEntryInTheList",
                                    [](ConversionSettings& s) {
                                        // "General_Unit " sits between commas with blanks around
                                        // it, yet it must match "general_unit".
                                        s.useAttributeFilter = true;
                                        s.attributes = {"general_unit"};
                                    },
                                    true, true},
                      ConditionCase{"AttributeOnlyInTheComment",
                                    [](ConversionSettings& s) {
                                        // mercenary_unit comes after the ';', so it is comment
                                        // text and not an attribute.
                                        s.useAttributeFilter = true;
                                        s.attributes = {"mercenary_unit"};
                                    },
                                    true, false},
                      ConditionCase{"NameMatchesAPattern",
                                    [](ConversionSettings& s) {
                                        // "*peasant*" fails, but "roman ?avalry" matches "Roman
                                        // Cavalry", and one matching pattern is enough.
                                        s.useNameFilter = true;
                                        s.namePatterns = {"*peasant*", "roman ?avalry"};
                                    },
                                    true, true},
                      ConditionCase{"CommentIsNoPartOfTheName",
                                    [](ConversionSettings& s) {
                                        // The name ends at the ';', so the text after it cannot be
                                        // matched by a pattern.
                                        s.useNameFilter = true;
                                        s.namePatterns = {"*julii*"};
                                    },
                                    true, false},
                      ConditionCase{"FieldInTheRange",
                                    [](ConversionSettings& s) {
                                        // No switch is set, so a non-empty range list is itself
                                        // the condition. stat_pri_armour field 2 is 4 in kUnit,
                                        // and it passes the range 4..4, so both bounds are
                                        // inclusive.
                                        s.statRanges = {{{"stat_pri_armour", 2}, 4, 4}};
                                    },
                                    true, true},
                      ConditionCase{
                          "OneOfTwoRangesFails",
                          [](ConversionSettings& s) {
                              // stat_pri field 1 is 7, inside 0..10, but field 2 is 3, below 4.
                              // Under All the unit is dropped, because every range must hold.
                              s.statRanges = {{{"stat_pri", 1}, 0, 10}, {{"stat_pri", 2}, 4, 9}};
                          },
                          true, false},
                      ConditionCase{"NoLineOfTheRangesKeyword",
                                    [](ConversionSettings& s) {
                                        // kUnit has no stat_sec line, so even a wide range fails
                                        // for it instead of being skipped.
                                        s.statRanges = {{{"stat_sec", 1}, -100, 100}};
                                    },
                                    true, false}));

// Ship and non-combatant units are selected only after their categories are switched on
// explicitly.
TEST(ConditionTest, ShipAndNonCombatantCategoriesAreOffByDefault) {
    ConversionSettings s;
    s.useFilter = true;
    s.useCategoryFilter = true;
    const std::vector<std::string_view> ship = {"type boat", "category ship", "ownership a"};
    const std::vector<std::string_view> others = {"type x", "category non_combatant",
                                                  "ownership a"};
    EXPECT_FALSE(FilterUnit(ship, s).selected);
    EXPECT_FALSE(FilterUnit(others, s).selected);
    s.categoryShip = true;
    s.categoryNonCombatant = true;
    EXPECT_TRUE(FilterUnit(ship, s).selected);
    EXPECT_TRUE(FilterUnit(others, s).selected);
}

// A range over a field that is not a whole number raises the parse error. The error carries the
// file line number from the numbers list, not the position in the block.
TEST(ConditionTest, RangeOverAnUnreadableFieldNamesItsLine) {
    ConversionSettings s;
    s.statRanges = {{{"stat_pri", 2}, 0, 10}};
    const std::vector<std::string_view> lines = {"type a", "stat_pri 7, 3z", "ownership a"};
    // These numbers run parallel to the lines and differ from their indices. The stat_pri line
    // sits at index 1, but the error must report 11.
    const std::vector<std::uint64_t> numbers = {10, 11, 12};
    // The rule plan is built once from the settings and is passed in place of them.
    const RulePlan plan(s);
    try {
        FilterUnit(UnitLines(lines, lines.size(), numbers), plan);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), "'3z' is not a valid integer value");
        ASSERT_TRUE(e.line());
        EXPECT_EQ(e.line()->number, 11u);
    }
}

// Names and patterns -------------------------------------------------------------

TEST(NamePatternTest, StarsQuestionMarksAndCase) {
    // A star matches any run of characters, including none, and a question mark matches exactly
    // one. The pattern must cover the whole name, and ASCII letters compare without case.
    EXPECT_TRUE(MatchesNamePattern("Roman Cavalry", "*cavalry*"));
    EXPECT_TRUE(MatchesNamePattern("Roman Cavalry", "ROMAN*"));
    EXPECT_TRUE(MatchesNamePattern("abc", "a?c"));
    EXPECT_TRUE(MatchesNamePattern("", "*"));
    // The pattern's star takes the literal '*' in the name, and the 'b' then matches the final
    // character.
    EXPECT_TRUE(MatchesNamePattern("a*b", "a*b"));
    // The first star must give characters back so that the trailing "a*b" can still fit "aaab".
    EXPECT_TRUE(MatchesNamePattern("aaab", "*a*b"));
    // "a?" covers only two characters, so the three-character name "abc" is not matched.
    EXPECT_FALSE(MatchesNamePattern("abc", "a?"));
    EXPECT_FALSE(MatchesNamePattern("ab", "a?c"));
    EXPECT_FALSE(MatchesNamePattern("Roman Cavalry", "cavalry"));
    // Because the whole name must be covered, the name "[a]" does not match the pattern "a".
    EXPECT_FALSE(MatchesNamePattern("[a]", "a"));
    // Only A..Z fold: other bytes are literal.
    EXPECT_FALSE(MatchesNamePattern("\xd0\x90", "\xd0\xb0"));
}

struct StatNameCase {
    const char* text;
    Characteristic characteristic;
    // nullptr marks a text that ParseStat must reject, with a non-empty error.
    const char* keyword;
    int field;
};

class ParseStatTest : public ::testing::TestWithParam<StatNameCase> {};

// For field stats the result is also round-tripped: the text StatName gives for the field parses
// back to the same field.
TEST_P(ParseStatTest, NamesAndKeywordFields) {
    const StatNameCase& c = GetParam();
    const ParsedStat parsed = ParseStat(c.text);
    if (c.keyword == nullptr) {
        EXPECT_FALSE(parsed.stat) << c.text;
        EXPECT_FALSE(parsed.error.empty());
        return;
    }
    ASSERT_TRUE(parsed.stat) << parsed.error;
    EXPECT_EQ(parsed.stat->characteristic, c.characteristic);
    if (c.characteristic == Characteristic::Field) {
        EXPECT_EQ(parsed.stat->field, (StatField{c.keyword, c.field}));
        EXPECT_EQ(ParseStat(StatName(parsed.stat->field)).stat->field, parsed.stat->field);
    }
}

// Catalogue names are looked up case-sensitively, so "attack" is accepted elsewhere while "Attack"
// is rejected. An explicit "keyword:n" takes its keyword without case and needs n of 1 or more. A
// field of 0, a negative field, a non-number, an empty keyword, and the type and ownership
// keywords are all rejected.
INSTANTIATE_TEST_SUITE_P(
    Names, ParseStatTest,
    ::testing::Values(StatNameCase{"morale", Characteristic::Morale, "", 0},
                      StatNameCase{"turns", Characteristic::RecruitmentTurns, "", 0},
                      StatNameCase{"soldiers", Characteristic::Field, "soldier", 2},
                      StatNameCase{"mount-defence", Characteristic::Field, "stat_sec_armour", 2},
                      StatNameCase{"Stat_Ground:2", Characteristic::Field, "stat_ground", 2},
                      StatNameCase{"stat_pri:1", Characteristic::Field, "stat_pri", 1},
                      StatNameCase{"stat_pri:0", Characteristic::Field, nullptr, 0},
                      StatNameCase{"stat_pri:-1", Characteristic::Field, nullptr, 0},
                      StatNameCase{"stat_pri:x", Characteristic::Field, nullptr, 0},
                      StatNameCase{":2", Characteristic::Field, nullptr, 0},
                      StatNameCase{"type:1", Characteristic::Field, nullptr, 0},
                      StatNameCase{"ownership:1", Characteristic::Field, nullptr, 0},
                      StatNameCase{"Attack", Characteristic::Field, nullptr, 0},
                      StatNameCase{"speed", Characteristic::Field, nullptr, 0}));

// The first three entries are the seed stats, in a fixed order, and every later entry is a keyword
// field.
TEST(StatCatalogueTest, SeedsFirstAndNamesUnique) {
    const auto catalogue = StatCatalogue();
    ASSERT_GE(catalogue.size(), 3u);
    EXPECT_EQ(catalogue[0].characteristic, Characteristic::Morale);
    EXPECT_EQ(catalogue[1].characteristic, Characteristic::Cost);
    EXPECT_EQ(catalogue[2].characteristic, Characteristic::RecruitmentTurns);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // Pointer equality requires FindStat to return this very entry, so a duplicate name would
        // resolve to the earlier entry and fail here.
        EXPECT_EQ(FindStat(catalogue[i].name), &catalogue[i]);
        if (i >= 3) {
            EXPECT_EQ(catalogue[i].characteristic, Characteristic::Field);
            // Every keyword field can also be found by its keyword and field, and that lookup must
            // lead back to the same entry.
            EXPECT_EQ(FindStat(StatField{std::string(catalogue[i].keyword), catalogue[i].field}),
                      &catalogue[i]);
        }
    }
}

}  // namespace
}  // namespace unitbatch
