// The per-unit analysis: the filter stage and the morale rewrite.
#include "analyse.h"

#include <gtest/gtest.h>

#include "conversion_error.h"
#include "recording_observer.h"
#include "unit_filter.h"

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
    Analyse(block, TConversionSettings{}, observer);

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
    Analyse(block, TConversionSettings{}, observer);
    // Both morale lines take the value computed from the last one (5 * 2).
    EXPECT_EQ(block[1], "STAT_MENTAL  10,x");
    EXPECT_EQ(block[2], std::string("Stat_Mental  10,\0a,b", 20));
    EXPECT_EQ(observer.log.size(), 2u);
    EXPECT_EQ(observer.log[1], "type x:      боевой дух установлен:= 10");
}

TEST(ChangeStageTest, RewritesEvenWhenValueIsUnchanged) {
    TConversionSettings s;
    s.function = kAdd;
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
        Analyse(block, TConversionSettings{}, observer);
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
    EXPECT_EQ(block[1], "stat_mental 4, 1");
    EXPECT_TRUE(observer.log.empty());
}

TEST(ChangeStageTest, DivideByZeroFailsEvenWithoutMoraleLine) {
    TConversionSettings s;
    s.function = kDivide;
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
    TConversionSettings s;
    s.useCostRange = true;
    s.changeMode = ChangeMode::Function;
    s.function = kDivide;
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

TEST(ChangeStageTest, OtherCharacteristicsChangeNothing) {
    TConversionSettings s;
    s.characteristic = kCost;
    UnitBlock block = SampleUnit();
    RecordingObserver observer;
    Analyse(block, s, observer);
    EXPECT_EQ(block.ToVector(), SampleUnit().ToVector());
    EXPECT_TRUE(observer.log.empty());
}

// Filter stage -------------------------------------------------------------

struct FilterCase {
    const char* name;
    void (*configure)(TConversionSettings&);
    std::vector<std::string> lines;
    bool selected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, Selects) {
    TConversionSettings s;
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
        FilterCase{"NoConditionSelectsNothing", [](TConversionSettings&) {}, kEgyptInfantry, false},
        FilterCase{"MasterSwitchOffSelectsAll", [](TConversionSettings& s) { s.useFilter = false; },
                   kCavalryOfNobody, true},
        FilterCase{"CavalryOnlyPassesCavalry",
                   [](TConversionSettings& s) {
                       s.useCategoryFilter = true;
                       s.categoryInfantry = s.categorySiege = s.categoryHandler = false;
                   },
                   kCavalryOfNobody, true},
        FilterCase{"CavalryOnlyRejectsInfantry",
                   [](TConversionSettings& s) {
                       s.useCategoryFilter = true;
                       s.categoryInfantry = s.categorySiege = s.categoryHandler = false;
                   },
                   kEgyptInfantry, false},
        FilterCase{"UnknownCategoryNeverPasses",
                   [](TConversionSettings& s) { s.useCategoryFilter = true; },
                   {"type c", "category ships", "ownership egypt"},
                   false},
        FilterCase{"DefaultFactionsPassEgypt",
                   [](TConversionSettings& s) { s.useFactionFilter = true; }, kEgyptInfantry, true},
        FilterCase{"DefaultFactionsRejectUnlisted",
                   [](TConversionSettings& s) { s.useFactionFilter = true; }, kCavalryOfNobody,
                   false},
        FilterCase{"FactionLinesComparedTrimmedAndFolded",
                   [](TConversionSettings& s) {
                       s.useFactionFilter = true;
                       s.factions = {"  NoBody\t"};
                   },
                   kCavalryOfNobody, true},
        FilterCase{"BlankFactionLineMatchesEmptyEntry",
                   [](TConversionSettings& s) {
                       s.useFactionFilter = true;
                       s.factions = {"x", "   ", "y"};
                   },
                   {"type d", "ownership egypt,"},
                   true},
        FilterCase{"EmptyFactionLineMatchesEmptyOwnership",
                   [](TConversionSettings& s) {
                       s.useFactionFilter = true;
                       s.factions = {"", "y"};
                   },
                   {"type d", "ownership"},
                   true},
        FilterCase{"MoraleLowerBoundInclusive",
                   [](TConversionSettings& s) {
                       s.useMoraleRange = true;
                       s.moraleFrom = 9;
                   },
                   kEgyptInfantry, true},
        FilterCase{"MoraleUpperBoundInclusive",
                   [](TConversionSettings& s) {
                       s.useMoraleRange = true;
                       s.moraleTo = 9;
                   },
                   kEgyptInfantry, true},
        FilterCase{"MoraleOutside", [](TConversionSettings& s) { s.useMoraleRange = true; },
                   kCavalryOfNobody, false},
        FilterCase{"CostInside", [](TConversionSettings& s) { s.useCostRange = true; },
                   kEgyptInfantry, true},
        FilterCase{"TurnsOutside",
                   [](TConversionSettings& s) {
                       s.useTurnsRange = true;
                       s.turnsFrom = 2;
                   },
                   kEgyptInfantry, false},
        FilterCase{"InvertedRangeNeverHolds",
                   [](TConversionSettings& s) {
                       s.useMoraleRange = true;
                       s.moraleFrom = 20;
                       s.moraleTo = 2;
                   },
                   kEgyptInfantry, false},
        FilterCase{"OneOfTwoConditionsIsEnough",
                   [](TConversionSettings& s) {
                       s.useTurnsRange = true;
                       s.turnsFrom = 2;
                       s.useFactionFilter = true;
                   },
                   kEgyptInfantry, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterErrorTest, EnabledConditionReadsEveryLineEvenWithMasterSwitchOff) {
    TConversionSettings s;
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
    TConversionSettings s;
    s.useFilter = true;
    s.useCategoryFilter = true;
    UnitBlock block{"type a", "category infantry", "stat_cost x, y", "ownership a"};
    EXPECT_TRUE(FilterUnit(block, s).selected);
    s.useCostRange = true;
    EXPECT_THROW(FilterUnit(block, s), ConversionError);
}

TEST(FilterErrorTest, WorkValueIsLastNumberRead) {
    TConversionSettings s;
    s.useMoraleRange = s.useCostRange = s.useTurnsRange = true;
    UnitBlock block{"type a", "stat_mental 9, 1", "stat_cost 3, 460, 1", "ownership a"};
    EXPECT_EQ(FilterUnit(block, s).workValue, 3);  // turns are read last
    s.useTurnsRange = false;
    EXPECT_EQ(FilterUnit(block, s).workValue, 460);
}

}  // namespace
}  // namespace unitbatch
