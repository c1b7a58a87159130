// The per-unit analysis: the filter stage and the morale rewrite.
#include "units/analyse.h"

#include <gtest/gtest.h>

#include "conversion_error.h"
#include "recording_observer.h"
#include "units/unit_filter.h"

namespace unitbatch {
namespace {

using testing::RecordingObserver;

UnitBlock SampleUnit() {
    return {"type             sample unit", "category         infantry",
            "stat_cost        1, 460, 160", "stat_mental      9, x, y",
            "ownership        romans_julii, slave"};
}

TEST(ChangeStageTest, DefaultsDoubleMoraleAndLogTheRewrite) {
    UnitBlock block = SampleUnit();
    const std::vector<std::string> before = block.ToVector();
    RecordingObserver observer;
    Analyse(block, ConversionSettings{}, observer);

    std::vector<std::string> expected = before;
    expected[3] = "stat_mental  18, x, y";
    EXPECT_EQ(block.ToVector(), expected);
    EXPECT_EQ(observer.log, std::vector<std::string>{
                                "type             sample unit:      боевой дух установлен:= 18"});
}

TEST(ChangeStageTest, KeepsKeywordCaseAndEverythingFromFirstComma) {
    UnitBlock block{"type x", "STAT_MENTAL 7,x", "Stat_Mental\t5 ,\0a,b", "ownership a"};
    block[2] = std::string("Stat_Mental\t5 ,\0a,b", 19);
    RecordingObserver observer;
    Analyse(block, ConversionSettings{}, observer);
    // Both morale lines take the value computed from the last one (5 * 2).
    EXPECT_EQ(block[1], "STAT_MENTAL  10,x");
    EXPECT_EQ(block[2], std::string("Stat_Mental  10,\0a,b", 20));
    EXPECT_EQ(observer.log.size(), 2u);
    EXPECT_EQ(observer.log[1], "type x:      боевой дух установлен:= 10");
}

TEST(ChangeStageTest, RewritesEvenWhenValueIsUnchanged) {
    ConversionSettings s;
    s.function = ChangeFunction::Add;
    s.wholePart = 0;
    UnitBlock block{"type x", "stat_mental 4  ,  1", "ownership a"};
    RecordingObserver observer;
    Analyse(block, s, observer);
    EXPECT_EQ(block[1], "stat_mental  4,  1");
    EXPECT_EQ(observer.log.size(), 1u);
}

TEST(ChangeStageTest, MalformedMoraleFailsBeforeAnyRewrite) {
    UnitBlock block{"type x", "stat_mental 4, 1", "stat_mental  9", "ownership a"};
    RecordingObserver observer;
    try {
        Analyse(block, ConversionSettings{}, observer);
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
    EXPECT_EQ(block[1], "stat_mental 4, 1");
    EXPECT_TRUE(observer.log.empty());
}

TEST(ChangeStageTest, DivideByZeroFailsEvenWithoutMoraleLine) {
    ConversionSettings s;
    s.function = ChangeFunction::Divide;
    s.wholePart = 0;
    UnitBlock block{"type x", "ownership a"};
    RecordingObserver observer;
    try {
        Analyse(block, s, observer);
        FAIL();
    } catch (const ConversionError& e) {
        // No morale line: the work value is still 0.
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

TEST(ChangeStageTest, RangeReadingsFeedTheWorkValueOfUnitsWithoutMorale) {
    // No morale line: the work value is what the cost condition read last.
    ConversionSettings s;
    s.useCostRange = true;
    s.changeMode = ChangeMode::Function;
    s.function = ChangeFunction::Divide;
    s.wholePart = 0;
    UnitBlock block{"type x", "stat_cost 1, 460, 100", "ownership a"};
    RecordingObserver observer;
    try {
        Analyse(block, s, observer);
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
}

TEST(ChangeStageTest, CharacteristicOutsideTheListChangesNothing) {
    ConversionSettings s;
    s.characteristic = static_cast<Characteristic>(3);
    UnitBlock block = SampleUnit();
    RecordingObserver observer;
    Analyse(block, s, observer);
    EXPECT_EQ(block.ToVector(), SampleUnit().ToVector());
    EXPECT_TRUE(observer.log.empty());
}

// Cost and recruitment turns ------------------------------------------------

// The change rule of a case, set on top of the defaults (function, multiply by 2.0).
void Coefficient(ConversionSettings& s, int whole, int tenths, ChangeFunction function) {
    s.changeMode = ChangeMode::Function;
    s.function = function;
    s.wholePart = whole;
    s.tenths = tenths;
}

// The settings of a case: its characteristic and its change rule.
template <class Case>
ConversionSettings SettingsOf(const Case& c) {
    ConversionSettings s;
    s.characteristic = c.characteristic;
    if (c.configure != nullptr) c.configure(s);
    return s;
}

struct CostChangeCase {
    const char* name;
    Characteristic characteristic;
    void (*configure)(ConversionSettings&);
    std::vector<std::string> lines;     // between the type line and the ownership line
    std::vector<std::string> expected;  // the same lines after the change
    std::vector<int> logged;            // the value of each log line
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CostChangeCase& c, std::ostream* os) { *os << c.name; }

class CostChangeTest : public ::testing::TestWithParam<CostChangeCase> {};

TEST_P(CostChangeTest, RewritesOnlyTheChosenNumber) {
    const CostChangeCase& c = GetParam();
    const ConversionSettings s = SettingsOf(c);
    // A morale line in every block: it must stay as it is.
    const std::string type = "type             sample unit";
    UnitBlock block{type, "stat_mental      9, 0, normal"};
    std::vector<std::string> expected = block.ToVector();
    for (const std::string& line : c.lines) block.AppendLine(line);
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    block.AppendLine("ownership        egypt");
    expected.push_back("ownership        egypt");

    RecordingObserver observer;
    Analyse(block, s, observer);

    EXPECT_EQ(block.ToVector(), expected);
    const std::string words = c.characteristic == Characteristic::Cost
                                  ? ":      цена установлена:= "
                                  : ":      скорость найма установлена:= ";
    std::vector<std::string> log;
    for (int value : c.logged) log.push_back(type + words + std::to_string(value));
    EXPECT_EQ(observer.log, log);
}

const std::string kTypicalCost = "stat_cost        1, 460, 150, 40, 50, 460";

INSTANTIATE_TEST_SUITE_P(
    Rules, CostChangeTest,
    ::testing::Values(
        CostChangeCase{
            "CostTimesOneAndAHalf",
            Characteristic::Cost,
            [](ConversionSettings& s) { Coefficient(s, 1, 5, ChangeFunction::Multiply); },
            {kTypicalCost},
            {"stat_cost        1, 690, 150, 40, 50, 460"},
            {690}},
        CostChangeCase{
            "TurnsTimesOneAndAHalfRoundsToEven",
            Characteristic::RecruitmentTurns,
            [](ConversionSettings& s) { Coefficient(s, 1, 5, ChangeFunction::Multiply); },
            {kTypicalCost},
            {"stat_cost        2, 460, 150, 40, 50, 460"},
            {2}},
        CostChangeCase{
            "CostHalfRoundsDownToEven",
            Characteristic::Cost,
            [](ConversionSettings& s) { Coefficient(s, 1, 5, ChangeFunction::Multiply); },
            {"stat_cost 1, 3, 2"},
            {"stat_cost 1, 4, 2"},
            {4}},
        CostChangeCase{
            "TurnsHalfRoundsUpToEven",
            Characteristic::RecruitmentTurns,
            [](ConversionSettings& s) { Coefficient(s, 1, 5, ChangeFunction::Multiply); },
            {"stat_cost 5, 3, 2"},
            {"stat_cost 8, 3, 2"},
            {8}},
        CostChangeCase{"CostDividedExtendedPrecision",
                       Characteristic::Cost,
                       [](ConversionSettings& s) { Coefficient(s, 4, 4, ChangeFunction::Divide); },
                       {"stat_cost 1, 33, 2"},
                       {"stat_cost 1, 8, 2"},
                       {8}},
        CostChangeCase{"TurnsDividedHalfToEven",
                       Characteristic::RecruitmentTurns,
                       [](ConversionSettings& s) { Coefficient(s, 2, 0, ChangeFunction::Divide); },
                       {"stat_cost 5, 3, 2"},
                       {"stat_cost 2, 3, 2"},
                       {2}},
        CostChangeCase{"CostPlusTwoAndAHalf",
                       Characteristic::Cost,
                       [](ConversionSettings& s) { Coefficient(s, 2, 5, ChangeFunction::Add); },
                       {"stat_cost 1, 10, 2"},
                       {"stat_cost 1, 12, 2"},
                       {12}},
        CostChangeCase{
            "TurnsMinusTwoGoesNegative",
            Characteristic::RecruitmentTurns,
            [](ConversionSettings& s) { Coefficient(s, 2, 0, ChangeFunction::Subtract); },
            {"stat_cost 1, 10, 2"},
            {"stat_cost -1, 10, 2"},
            {-1}},
        CostChangeCase{"CostAbsolute",
                       Characteristic::Cost,
                       [](ConversionSettings& s) { s.changeMode = ChangeMode::Absolute; },
                       {kTypicalCost},
                       {"stat_cost        1, 10, 150, 40, 50, 460"},
                       {10}},
        CostChangeCase{"TurnsDoubledWrapsFromHex",
                       Characteristic::RecruitmentTurns,
                       [](ConversionSettings& s) { s.changeMode = ChangeMode::Double; },
                       {"stat_cost  $7FFFFFFF, 10, 2"},
                       {"stat_cost  -2, 10, 2"},
                       {-2}},
        CostChangeCase{"HexCostReplacedWhole",
                       Characteristic::Cost,
                       nullptr,
                       {"stat_cost  $1F, 0X1f, x10"},
                       {"stat_cost  $1F, 62, x10"},
                       {62}},
        CostChangeCase{"SignsReplacedWhole",
                       Characteristic::RecruitmentTurns,
                       nullptr,
                       {"stat_cost +5, -3, 1"},
                       {"stat_cost 10, -3, 1"},
                       {10}},
        CostChangeCase{"NegativeCost",
                       Characteristic::Cost,
                       nullptr,
                       {"stat_cost +5, -3, 1"},
                       {"stat_cost +5, -6, 1"},
                       {-6}},
        CostChangeCase{"BlanksTabsAndControlBytesAroundTurnsStay",
                       Characteristic::RecruitmentTurns,
                       nullptr,
                       {"stat_cost\t \x01 3\t ,\t 460 \t, 150"},
                       {"stat_cost\t \x01 6\t ,\t 460 \t, 150"},
                       {6}},
        CostChangeCase{"BlanksTabsAndControlBytesAroundCostStay",
                       Characteristic::Cost,
                       nullptr,
                       {"stat_cost\t \x01 3\t ,\t 0x1C8 \x1f, 150"},
                       {"stat_cost\t \x01 3\t ,\t 912 \x1f, 150"},
                       {912}},
        CostChangeCase{"KeywordCaseAndLongerKeywordKept",
                       Characteristic::Cost,
                       nullptr,
                       {"STAT_COST 2,100,3", "stat_costs 1, 20, 3"},
                       {"STAT_COST 2,40,3", "stat_costs 1, 40, 3"},
                       {40, 40}},
        CostChangeCase{"EveryCostLineTakesTheLastValue",
                       Characteristic::Cost,
                       nullptr,
                       {"stat_cost 1, 100, 5", "soldier x, 1", "stat_cost  3 , 200 ,5"},
                       {"stat_cost 1, 400, 5", "soldier x, 1", "stat_cost  3 , 400 ,5"},
                       {400, 400}},
        CostChangeCase{"OneCommaIsEnoughForTurns",
                       Characteristic::RecruitmentTurns,
                       nullptr,
                       {"stat_cost 2, 300"},
                       {"stat_cost 4, 300"},
                       {4}},
        CostChangeCase{"NoCostLineNothingRewritten",
                       Characteristic::Cost,
                       nullptr,
                       {"category         infantry"},
                       {"category         infantry"},
                       {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CostErrorCase {
    const char* name;
    Characteristic characteristic;
    void (*configure)(ConversionSettings&);
    std::vector<std::string> lines;
    std::string message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CostErrorCase& c, std::ostream* os) { *os << c.name; }

class CostErrorTest : public ::testing::TestWithParam<CostErrorCase> {};

TEST_P(CostErrorTest, EndsTheRunBeforeAnyRewrite) {
    const CostErrorCase& c = GetParam();
    const ConversionSettings s = SettingsOf(c);
    UnitBlock block;
    for (const std::string& line : c.lines) block.AppendLine(line);
    RecordingObserver observer;
    try {
        Analyse(block, s, observer);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), c.message);
    }
    EXPECT_EQ(block.ToVector(), c.lines);
    EXPECT_TRUE(observer.log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CostErrorTest,
    ::testing::Values(
        CostErrorCase{"OneCommaHasNoCost",
                      Characteristic::Cost,
                      nullptr,
                      {"type x", "stat_cost 2, 300", "ownership a"},
                      "'' is not a valid integer value"},
        CostErrorCase{"LaterMalformedCostStopsEarlierRewrite",
                      Characteristic::Cost,
                      nullptr,
                      {"type x", "stat_cost 1, 460, 1", "stat_cost 1, ABC , 1", "ownership a"},
                      "'abc' is not a valid integer value"},
        CostErrorCase{"NoCommaHasNoTurns",
                      Characteristic::RecruitmentTurns,
                      nullptr,
                      {"type x", "stat_cost 2", "ownership a"},
                      "'' is not a valid integer value"},
        CostErrorCase{"TurnsReadFromColumnTen",
                      Characteristic::RecruitmentTurns,
                      nullptr,
                      {"type x", "stat_costs 1, 20, 3", "ownership a"},
                      "'s 1' is not a valid integer value"},
        CostErrorCase{"DivideByZeroWithoutCostLine",
                      Characteristic::Cost,
                      [](ConversionSettings& s) { Coefficient(s, 0, 0, ChangeFunction::Divide); },
                      {"type x", "stat_mental 9, 1", "ownership a"},
                      "Invalid floating point operation"},
        CostErrorCase{"DivideByZeroWithTurns",
                      Characteristic::RecruitmentTurns,
                      [](ConversionSettings& s) { Coefficient(s, 0, 0, ChangeFunction::Divide); },
                      {"type x", "stat_cost 1, 460, 1", "ownership a"},
                      "Floating point division by zero"}),
    [](const auto& info) { return std::string(info.param.name); });

// Filter stage -------------------------------------------------------------

struct FilterCase {
    const char* name;
    void (*configure)(ConversionSettings&);
    std::vector<std::string> lines;
    bool selected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, Selects) {
    ConversionSettings s;
    s.useFilter = true;
    GetParam().configure(s);
    UnitBlock block;
    for (const auto& line : GetParam().lines) block.AppendLine(line);
    EXPECT_EQ(FilterUnit(block, s).selected, GetParam().selected);
}

const std::vector<std::string> kEgyptInfantry{"type a", "category  infantry",
                                              "stat_cost 1, 460, 90", "stat_mental 9, 1",
                                              "ownership egypt, slave"};
const std::vector<std::string> kCavalryOfNobody{
    "type b", "category Cavalry ", "stat_cost 3, 50, 20", "stat_mental 17, 1", "ownership nobody"};

INSTANTIATE_TEST_SUITE_P(
    Conditions, FilterTest,
    ::testing::Values(
        FilterCase{"NoConditionSelectsNothing", [](ConversionSettings&) {}, kEgyptInfantry, false},
        FilterCase{"MasterSwitchOffSelectsAll", [](ConversionSettings& s) { s.useFilter = false; },
                   kCavalryOfNobody, true},
        FilterCase{"CavalryOnlyPassesCavalry",
                   [](ConversionSettings& s) {
                       s.useCategoryFilter = true;
                       s.categoryInfantry = s.categorySiege = s.categoryHandler = false;
                   },
                   kCavalryOfNobody, true},
        FilterCase{"CavalryOnlyRejectsInfantry",
                   [](ConversionSettings& s) {
                       s.useCategoryFilter = true;
                       s.categoryInfantry = s.categorySiege = s.categoryHandler = false;
                   },
                   kEgyptInfantry, false},
        FilterCase{"UnknownCategoryNeverPasses",
                   [](ConversionSettings& s) { s.useCategoryFilter = true; },
                   {"type c", "category ships", "ownership egypt"},
                   false},
        FilterCase{"DefaultFactionsPassEgypt",
                   [](ConversionSettings& s) { s.useFactionFilter = true; }, kEgyptInfantry, true},
        FilterCase{"DefaultFactionsRejectUnlisted",
                   [](ConversionSettings& s) { s.useFactionFilter = true; }, kCavalryOfNobody,
                   false},
        FilterCase{"FactionLinesComparedTrimmedAndFolded",
                   [](ConversionSettings& s) {
                       s.useFactionFilter = true;
                       s.factions = {"  NoBody\t"};
                   },
                   kCavalryOfNobody, true},
        FilterCase{"BlankFactionLineMatchesEmptyEntry",
                   [](ConversionSettings& s) {
                       s.useFactionFilter = true;
                       s.factions = {"x", "   ", "y"};
                   },
                   {"type d", "ownership egypt,"},
                   true},
        FilterCase{"EmptyFactionLineMatchesEmptyOwnership",
                   [](ConversionSettings& s) {
                       s.useFactionFilter = true;
                       s.factions = {"", "y"};
                   },
                   {"type d", "ownership"},
                   true},
        FilterCase{"MoraleLowerBoundInclusive",
                   [](ConversionSettings& s) {
                       s.useMoraleRange = true;
                       s.moraleFrom = 9;
                   },
                   kEgyptInfantry, true},
        FilterCase{"MoraleUpperBoundInclusive",
                   [](ConversionSettings& s) {
                       s.useMoraleRange = true;
                       s.moraleTo = 9;
                   },
                   kEgyptInfantry, true},
        FilterCase{"MoraleOutside", [](ConversionSettings& s) { s.useMoraleRange = true; },
                   kCavalryOfNobody, false},
        FilterCase{"CostInside", [](ConversionSettings& s) { s.useCostRange = true; },
                   kEgyptInfantry, true},
        FilterCase{"TurnsOutside",
                   [](ConversionSettings& s) {
                       s.useTurnsRange = true;
                       s.turnsFrom = 2;
                   },
                   kEgyptInfantry, false},
        FilterCase{"InvertedRangeNeverHolds",
                   [](ConversionSettings& s) {
                       s.useMoraleRange = true;
                       s.moraleFrom = 20;
                       s.moraleTo = 2;
                   },
                   kEgyptInfantry, false},
        FilterCase{"OneOfTwoConditionsIsEnough",
                   [](ConversionSettings& s) {
                       s.useTurnsRange = true;
                       s.turnsFrom = 2;
                       s.useFactionFilter = true;
                   },
                   kEgyptInfantry, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterErrorTest, EnabledConditionReadsEveryLineEvenWithMasterSwitchOff) {
    ConversionSettings s;
    s.useMoraleRange = true;  // master switch stays off
    UnitBlock block{"type a", "stat_mental 9, 1", "stat_mental oops, 1", "ownership a"};
    try {
        FilterUnit(block, s);
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'oops' is not a valid integer value");
    }
}

TEST(FilterErrorTest, DisabledConditionsParseNothing) {
    ConversionSettings s;
    s.useFilter = true;
    s.useCategoryFilter = true;
    UnitBlock block{"type a", "category infantry", "stat_cost x, y", "ownership a"};
    EXPECT_TRUE(FilterUnit(block, s).selected);
    s.useCostRange = true;
    EXPECT_THROW(FilterUnit(block, s), ConversionError);
}

TEST(FilterErrorTest, WorkValueIsLastNumberRead) {
    ConversionSettings s;
    s.useMoraleRange = s.useCostRange = s.useTurnsRange = true;
    UnitBlock block{"type a", "stat_mental 9, 1", "stat_cost 3, 460, 1", "ownership a"};
    EXPECT_EQ(FilterUnit(block, s).workValue, 3);  // turns are read last
    s.useTurnsRange = false;
    EXPECT_EQ(FilterUnit(block, s).workValue, 460);
}

}  // namespace
}  // namespace unitbatch
