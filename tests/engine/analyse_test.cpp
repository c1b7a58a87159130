// The per-unit analysis: the filter stage, the change of each characteristic,
// the rebalanced stats and the lines that errors name.
#include "units/analyse.h"

#include <gtest/gtest.h>

#include "conversion_error.h"
#include "recording_observer.h"
#include "units/unit_filter.h"

namespace unitbatch {
namespace {

using testing::AnalyseAndLog;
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
    AnalyseAndLog(block, ConversionSettings{}, observer);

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
    AnalyseAndLog(block, ConversionSettings{}, observer);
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
    AnalyseAndLog(block, s, observer);
    EXPECT_EQ(block[1], "stat_mental  4,  1");
    EXPECT_EQ(observer.log.size(), 1u);
}

TEST(ChangeStageTest, MalformedMoraleFailsBeforeAnyRewrite) {
    UnitBlock block{"type x", "stat_mental 4, 1", "stat_mental  9", "ownership a"};
    RecordingObserver observer;
    try {
        AnalyseAndLog(block, ConversionSettings{}, observer);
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
        AnalyseAndLog(block, s, observer);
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
        AnalyseAndLog(block, s, observer);
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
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

// The words and value of a log line, after the type line.
std::string Cost(int value) { return ":      цена установлена:= " + std::to_string(value); }
std::string CustomCost(int value) {
    return ":      цена в пользовательской битве установлена:= " + std::to_string(value);
}
std::string Turns(int value) {
    return ":      скорость найма установлена:= " + std::to_string(value);
}
std::string Morale(int value) { return ":      боевой дух установлен:= " + std::to_string(value); }

struct CostChangeCase {
    const char* name;
    Characteristic characteristic;
    void (*configure)(ConversionSettings&);
    std::vector<std::string> lines;     // between the type line and the ownership line
    std::vector<std::string> expected;  // the same lines after the change
    std::vector<std::string> logged;    // each log line after the type line
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CostChangeCase& c, std::ostream* os) { *os << c.name; }

class CostChangeTest : public ::testing::TestWithParam<CostChangeCase> {};

TEST_P(CostChangeTest, RewritesOnlyTheChosenNumbers) {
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
    AnalyseAndLog(block, s, observer);

    EXPECT_EQ(block.ToVector(), expected);
    std::vector<std::string> log;
    for (const std::string& words : c.logged) log.push_back(type + words);
    EXPECT_EQ(observer.log, log);
}

const std::string kTypicalCost = "stat_cost        1, 460, 150, 40, 50, 460";
const std::string kEightFieldCost = "stat_cost        1, 400, 150, 60, 60, 600, 4, 110";

INSTANTIATE_TEST_SUITE_P(
    Rules, CostChangeTest,
    ::testing::Values(
        CostChangeCase{
            "CostTimesOneAndAHalf",
            Characteristic::Cost,
            [](ConversionSettings& s) { Coefficient(s, 1, 5, ChangeFunction::Multiply); },
            {kTypicalCost},
            {"stat_cost        1, 690, 150, 40, 50, 690"},
            {Cost(690), CustomCost(690)}},
        CostChangeCase{
            "EightFieldsEachCostFromItsOwnValue",
            Characteristic::Cost,
            [](ConversionSettings& s) { Coefficient(s, 1, 2, ChangeFunction::Multiply); },
            {kEightFieldCost},
            {"stat_cost        1, 480, 150, 60, 60, 720, 4, 110"},
            {Cost(480), CustomCost(720)}},
        CostChangeCase{"FiveFieldsChangeTheCampaignCostOnly",
                       Characteristic::Cost,
                       nullptr,
                       {"stat_cost        1, 320, 90, 60, 320"},
                       {"stat_cost        1, 640, 90, 60, 320"},
                       {Cost(640)}},
        CostChangeCase{"EachCostFromTheLastLineThatHoldsIt",
                       Characteristic::Cost,
                       nullptr,
                       {"stat_cost 1, 100, 5, 5, 5, 300", "stat_cost 2, 200, 5"},
                       {"stat_cost 1, 400, 5, 5, 5, 600", "stat_cost 2, 400, 5"},
                       {Cost(400), CustomCost(600), Cost(400)}},
        CostChangeCase{"BytesAroundTheSixthFieldStay",
                       Characteristic::Cost,
                       nullptr,
                       {"stat_cost 1,2,3,4,5,\t0x10 \x01"},
                       {"stat_cost 1,4,3,4,5,\t32 \x01"},
                       {Cost(4), CustomCost(32)}},
        CostChangeCase{"TurnsLeaveBothCostsAndAnUnreadableSixthField",
                       Characteristic::RecruitmentTurns,
                       nullptr,
                       {"stat_cost 1, 400, 150, 60, 60, bad, 4, 110"},
                       {"stat_cost 2, 400, 150, 60, 60, bad, 4, 110"},
                       {Turns(2)}},
        CostChangeCase{
            "TurnsTimesOneAndAHalfRoundsToEven",
            Characteristic::RecruitmentTurns,
            [](ConversionSettings& s) { Coefficient(s, 1, 5, ChangeFunction::Multiply); },
            {kTypicalCost},
            {"stat_cost        2, 460, 150, 40, 50, 460"},
            {Turns(2)}},
        CostChangeCase{
            "CostHalfRoundsDownToEven",
            Characteristic::Cost,
            [](ConversionSettings& s) { Coefficient(s, 1, 5, ChangeFunction::Multiply); },
            {"stat_cost 1, 3, 2"},
            {"stat_cost 1, 4, 2"},
            {Cost(4)}},
        CostChangeCase{
            "TurnsHalfRoundsUpToEven",
            Characteristic::RecruitmentTurns,
            [](ConversionSettings& s) { Coefficient(s, 1, 5, ChangeFunction::Multiply); },
            {"stat_cost 5, 3, 2"},
            {"stat_cost 8, 3, 2"},
            {Turns(8)}},
        CostChangeCase{"CostDividedExtendedPrecision",
                       Characteristic::Cost,
                       [](ConversionSettings& s) { Coefficient(s, 4, 4, ChangeFunction::Divide); },
                       {"stat_cost 1, 33, 2"},
                       {"stat_cost 1, 8, 2"},
                       {Cost(8)}},
        CostChangeCase{"TurnsDividedHalfToEven",
                       Characteristic::RecruitmentTurns,
                       [](ConversionSettings& s) { Coefficient(s, 2, 0, ChangeFunction::Divide); },
                       {"stat_cost 5, 3, 2"},
                       {"stat_cost 2, 3, 2"},
                       {Turns(2)}},
        CostChangeCase{"CostPlusTwoAndAHalf",
                       Characteristic::Cost,
                       [](ConversionSettings& s) { Coefficient(s, 2, 5, ChangeFunction::Add); },
                       {"stat_cost 1, 10, 2"},
                       {"stat_cost 1, 12, 2"},
                       {Cost(12)}},
        CostChangeCase{
            "TurnsMinusTwoGoesNegative",
            Characteristic::RecruitmentTurns,
            [](ConversionSettings& s) { Coefficient(s, 2, 0, ChangeFunction::Subtract); },
            {"stat_cost 1, 10, 2"},
            {"stat_cost -1, 10, 2"},
            {Turns(-1)}},
        CostChangeCase{"CostAbsolute",
                       Characteristic::Cost,
                       [](ConversionSettings& s) { s.changeMode = ChangeMode::Absolute; },
                       {kTypicalCost},
                       {"stat_cost        1, 10, 150, 40, 50, 10"},
                       {Cost(10), CustomCost(10)}},
        CostChangeCase{"TurnsDoubledWrapsFromHex",
                       Characteristic::RecruitmentTurns,
                       [](ConversionSettings& s) { s.changeMode = ChangeMode::Double; },
                       {"stat_cost  $7FFFFFFF, 10, 2"},
                       {"stat_cost  -2, 10, 2"},
                       {Turns(-2)}},
        CostChangeCase{"HexCostReplacedWhole",
                       Characteristic::Cost,
                       nullptr,
                       {"stat_cost  $1F, 0X1f, x10"},
                       {"stat_cost  $1F, 62, x10"},
                       {Cost(62)}},
        CostChangeCase{"SignsReplacedWhole",
                       Characteristic::RecruitmentTurns,
                       nullptr,
                       {"stat_cost +5, -3, 1"},
                       {"stat_cost 10, -3, 1"},
                       {Turns(10)}},
        CostChangeCase{"NegativeCost",
                       Characteristic::Cost,
                       nullptr,
                       {"stat_cost +5, -3, 1"},
                       {"stat_cost +5, -6, 1"},
                       {Cost(-6)}},
        CostChangeCase{"BlanksTabsAndControlBytesAroundTurnsStay",
                       Characteristic::RecruitmentTurns,
                       nullptr,
                       {"stat_cost\t \x01 3\t ,\t 460 \t, 150"},
                       {"stat_cost\t \x01 6\t ,\t 460 \t, 150"},
                       {Turns(6)}},
        CostChangeCase{"BlanksTabsAndControlBytesAroundCostStay",
                       Characteristic::Cost,
                       nullptr,
                       {"stat_cost\t \x01 3\t ,\t 0x1C8 \x1f, 150"},
                       {"stat_cost\t \x01 3\t ,\t 912 \x1f, 150"},
                       {Cost(912)}},
        CostChangeCase{"KeywordCaseAndLongerKeywordKept",
                       Characteristic::Cost,
                       nullptr,
                       {"STAT_COST 2,100,3", "stat_costs 1, 20, 3"},
                       {"STAT_COST 2,40,3", "stat_costs 1, 40, 3"},
                       {Cost(40), Cost(40)}},
        CostChangeCase{"EveryCostLineTakesTheLastValue",
                       Characteristic::Cost,
                       nullptr,
                       {"stat_cost 1, 100, 5", "soldier x, 1", "stat_cost  3 , 200 ,5"},
                       {"stat_cost 1, 400, 5", "soldier x, 1", "stat_cost  3 , 400 ,5"},
                       {Cost(400), Cost(400)}},
        CostChangeCase{"OneCommaIsEnoughForTurns",
                       Characteristic::RecruitmentTurns,
                       nullptr,
                       {"stat_cost 2, 300"},
                       {"stat_cost 4, 300"},
                       {Turns(4)}},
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
        AnalyseAndLog(block, s, observer);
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
        CostErrorCase{"UnreadableCustomBattleCost",
                      Characteristic::Cost,
                      nullptr,
                      {"type x", "stat_cost 1, 400, 150, 60, 60, 6O0, 4, 110", "ownership a"},
                      "'6o0' is not a valid integer value"},
        CostErrorCase{"EmptySixthField",
                      Characteristic::Cost,
                      nullptr,
                      {"type x", "stat_cost 1, 400, 150, 60, 60,", "ownership a"},
                      "'' is not a valid integer value"},
        CostErrorCase{
            "CustomBattleCostReadBeforeTheNextLine",
            Characteristic::Cost,
            nullptr,
            {"type x", "stat_cost 1, 400, 1, 1, 1, q1", "stat_cost 1, q2, 1", "ownership a"},
            "'q1' is not a valid integer value"},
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
        FilterCase{"CostRangeReadsTheCampaignCostOnly",
                   [](ConversionSettings& s) { s.useCostRange = true; },
                   {"type c", "stat_cost 1, 460, 1, 1, 1, 99999", "ownership egypt"},
                   true},
        FilterCase{"AllNeedsEveryCondition",
                   [](ConversionSettings& s) {
                       s.match = FilterMatch::All;
                       s.useCategoryFilter = s.useFactionFilter = true;
                       s.categoryInfantry = s.categorySiege = s.categoryHandler = false;
                   },
                   kCavalryOfNobody, false},
        FilterCase{"AllHoldWhenEveryConditionDoes",
                   [](ConversionSettings& s) {
                       s.match = FilterMatch::All;
                       s.useCategoryFilter = s.useFactionFilter = s.useMoraleRange = true;
                   },
                   kEgyptInfantry, true},
        FilterCase{"AllWithoutConditionsSelectsNothing",
                   [](ConversionSettings& s) { s.match = FilterMatch::All; }, kEgyptInfantry,
                   false},
        FilterCase{"AllFailsOnOneRange",
                   [](ConversionSettings& s) {
                       s.match = FilterMatch::All;
                       s.useTurnsRange = true;
                       s.turnsFrom = 2;
                       s.useFactionFilter = true;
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

TEST(FilterErrorTest, AllConditionsReadEveryLineEvenAfterOneFailed) {
    ConversionSettings s;
    s.useFilter = true;
    s.match = FilterMatch::All;
    s.useCategoryFilter = true;
    s.categoryInfantry = false;  // fails first
    s.useMoraleRange = true;
    UnitBlock block{"type a", "category infantry", "stat_mental oops, 1", "ownership a"};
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

// Rebalanced stats ----------------------------------------------------------

constexpr std::string_view kRebalanced = " (rebalance_statblock)";

struct RebalanceCase {
    const char* name;
    void (*configure)(ConversionSettings&);
    std::vector<std::string> tail;      // the lines after the ownership line
    std::vector<std::string> expected;  // the same lines after the change
    std::vector<std::string> logged;    // each log line after the type line
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RebalanceCase& c, std::ostream* os) { *os << c.name; }

class RebalanceTest : public ::testing::TestWithParam<RebalanceCase> {};

// A remastered unit: a block whose morale is 4 and whose costs are 400 and
// 600, then its tail.
TEST_P(RebalanceTest, ChangesTheStatsAfterTheMarkerFromTheirOwnValues) {
    const RebalanceCase& c = GetParam();
    ConversionSettings s;
    s.changeRebalancedStats = true;
    if (c.configure != nullptr) c.configure(s);
    const std::vector<std::string> head{"type u", "category cavalry", "stat_mental 4, 1",
                                        "stat_cost 1, 400, 150, 60, 60, 600, 4, 110",
                                        "ownership  egypt"};
    UnitBlock block;
    for (const std::string& line : head) block.AppendLine(line);
    for (const std::string& line : c.tail) block.AppendLine(line);
    RecordingObserver observer;
    AnalyseAndLog(block, s, observer, head.size());

    const std::vector<std::string> lines = block.ToVector();
    const std::vector<std::string> tail(lines.begin() + static_cast<std::ptrdiff_t>(head.size()),
                                        lines.end());
    EXPECT_EQ(tail, c.expected);
    std::vector<std::string> log;
    for (const std::string& words : c.logged) log.push_back("type u" + words);
    EXPECT_EQ(observer.log, log);
}

INSTANTIATE_TEST_SUITE_P(
    Tails, RebalanceTest,
    ::testing::Values(
        RebalanceCase{"MoraleAfterTheMarker",
                      nullptr,
                      {"ethnicity  greek, 1", "rebalance_statblock", "stat_mental 6, 1", ""},
                      {"ethnicity  greek, 1", "rebalance_statblock", "stat_mental  12, 1", ""},
                      {Morale(8), Morale(12) + std::string(kRebalanced)}},
        RebalanceCase{"NoMarkerNoChange",
                      nullptr,
                      {"ethnicity  greek, 1", "stat_mental 6, 1"},
                      {"ethnicity  greek, 1", "stat_mental 6, 1"},
                      {Morale(8)}},
        RebalanceCase{"LinesBeforeTheMarkerStayAndItsCaseDoesNotMatter",
                      nullptr,
                      {"stat_mental 6, 1", "REBALANCE_STATBLOCK ; hard", "stat_mental 7, 1"},
                      {"stat_mental 6, 1", "REBALANCE_STATBLOCK ; hard", "stat_mental  14, 1"},
                      {Morale(8), Morale(14) + std::string(kRebalanced)}},
        RebalanceCase{
            "EveryLineAfterTheFirstMarkerTakesTheLastValue",
            nullptr,
            {"rebalance_statblock", "stat_mental 3, 1", "rebalance_statblock", "stat_mental 5, 1"},
            {"rebalance_statblock", "stat_mental  10, 1", "rebalance_statblock",
             "stat_mental  10, 1"},
            {Morale(8), Morale(10) + std::string(kRebalanced),
             Morale(10) + std::string(kRebalanced)}},
        RebalanceCase{"BothCostsInTheTail",
                      [](ConversionSettings& s) {
                          s.characteristic = Characteristic::Cost;
                          Coefficient(s, 1, 2, ChangeFunction::Multiply);
                      },
                      {"rebalance_statblock", "stat_cost 2, 500, 150, 60, 60, 700, 4, 110"},
                      {"rebalance_statblock", "stat_cost 2, 600, 150, 60, 60, 840, 4, 110"},
                      {Cost(480), CustomCost(720), Cost(600) + std::string(kRebalanced),
                       CustomCost(840) + std::string(kRebalanced)}},
        RebalanceCase{
            "MarkerWithoutTheCharacteristic",
            [](ConversionSettings& s) { s.characteristic = Characteristic::RecruitmentTurns; },
            {"rebalance_statblock", "stat_mental 6, 1"},
            {"rebalance_statblock", "stat_mental 6, 1"},
            {Turns(2)}},
        RebalanceCase{"OffLeavesTheTail",
                      [](ConversionSettings& s) { s.changeRebalancedStats = false; },
                      {"rebalance_statblock", "stat_mental 6, 1"},
                      {"rebalance_statblock", "stat_mental 6, 1"},
                      {Morale(8)}},
        // Not selected: the tail is not even read.
        RebalanceCase{"UnselectedUnitKeepsItsTail",
                      [](ConversionSettings& s) { s.useFilter = true; },
                      {"rebalance_statblock", "stat_mental bad, 1"},
                      {"rebalance_statblock", "stat_mental bad, 1"},
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Errors that say where -----------------------------------------------------

struct WhereCase {
    const char* name;
    void (*configure)(ConversionSettings&);
    std::vector<std::string> lines;
    std::size_t tailFrom;
    std::string message;
    std::size_t failingLine;  // its index in `lines`
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WhereCase& c, std::ostream* os) { *os << c.name; }

class ErrorLineTest : public ::testing::TestWithParam<WhereCase> {};

TEST_P(ErrorLineTest, NamesTheLineThatCausedIt) {
    const WhereCase& c = GetParam();
    ConversionSettings s;
    s.changeRebalancedStats = true;
    if (c.configure != nullptr) c.configure(s);
    const std::vector<std::string_view> lines(c.lines.begin(), c.lines.end());
    std::vector<std::uint64_t> numbers;
    for (std::size_t i = 0; i < lines.size(); ++i) numbers.push_back(40 + i);
    const RulePlan plan(s);
    UnitChanges changes;
    try {
        Analyse(UnitLines(lines, c.tailFrom, numbers), plan, false, changes);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), c.message);
        ASSERT_TRUE(e.line().has_value());
        EXPECT_EQ(e.line()->number, 40 + c.failingLine);
        EXPECT_EQ(e.line()->text, c.lines[c.failingLine]);
    }
    EXPECT_EQ(changes.edits.size(), 0u);
    EXPECT_TRUE(changes.records.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorLineTest,
    ::testing::Values(
        WhereCase{"MoraleInTheBlock",
                  nullptr,
                  {"type a", "stat_mental 1O, x", "ownership a"},
                  3,
                  "'1o' is not a valid integer value",
                  1},
        WhereCase{"RangeConditionReadsIt",
                  [](ConversionSettings& s) { s.useCostRange = true; },
                  {"type a", "stat_cost 1, 2, 3", "stat_cost 1, two, 3", "ownership a"},
                  4,
                  "'two' is not a valid integer value",
                  2},
        WhereCase{"DivisionNamesTheTypeLine",
                  [](ConversionSettings& s) { Coefficient(s, 0, 0, ChangeFunction::Divide); },
                  {"type a", "stat_mental 5, x", "ownership a"},
                  3,
                  "Floating point division by zero",
                  0},
        WhereCase{"RebalancedStatAfterTheBlockChanged",
                  nullptr,
                  {"type a", "stat_mental 5, x", "ownership a", "rebalance_statblock",
                   "stat_mental  bad, x"},
                  3,
                  "'bad' is not a valid integer value",
                  4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unitbatch
