// The game's limits: --clamp keeps new values within them, at each limit; and
// the report's texts that a spreadsheet would take for formulas.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "lines/memory_sink.h"
#include "memory_streams.h"
#include "recording_observer.h"
#include "run/csv_report.h"
#include "units/analyse.h"
#include "units/stat_limits.h"

namespace unitbatch {
namespace {

using testing::RecordingObserver;

// A unit with a line of the limit's stat whose number is 1, set by the
// absolute rule to `value` under the clamp; returns the number written and
// whether the record says the value was cut.
std::pair<std::int32_t, bool> SetClamped(const StatLimit& limit, std::int32_t value, bool general) {
    ConversionSettings s;
    s.changeMode = ChangeMode::Absolute;
    s.absoluteValue = value;
    std::string line;
    // Each kind gets a stat line whose relevant number is 1; morale leaves s.characteristic as
    // constructed.
    switch (limit.kind) {
        case ValueKind::Morale:
            line = "stat_mental 1, x";
            break;
        case ValueKind::RecruitmentTurns:
            s.characteristic = Characteristic::RecruitmentTurns;
            line = "stat_cost 1, 1, 1";
            break;
        // Cost and custom battle cost share one six-number stat_cost line, and the loop below
        // picks the record of limit.kind.
        case ValueKind::Cost:
        case ValueKind::CustomBattleCost:
            s.characteristic = Characteristic::Cost;
            line = "stat_cost 1, 1, 1, 1, 1, 1";
            break;
        case ValueKind::Field:
            s.characteristic = Characteristic::Field;
            // A field limit supplies its own keyword and field number, and the line becomes that
            // keyword followed by three ones.
            s.field = {std::string(limit.keyword), limit.field};
            line = std::string(limit.keyword) + " 1, 1, 1";
            break;
    }
    // general adds General_Unit to the attributes, which is what makes a limit's highestForGeneral
    // apply.
    const std::vector<std::string_view> lines = {
        "type x", general ? "attributes sea_faring, General_Unit" : "attributes sea_faring", line,
        "ownership a"};
    const RulePlan plan(s, true);
    UnitChanges changes;
    Analyse(UnitLines(lines), plan, false, changes);
    // The first record of the limit's kind is returned; if there is none, the test fails and {0,
    // false} comes back.
    for (const ChangeRecord& record : changes.records) {
        if (record.kind == limit.kind) return {record.after, record.clamped};
    }
    ADD_FAILURE() << "no record";
    return {0, false};
}

class ClampTest : public ::testing::TestWithParam<StatLimit> {};

TEST_P(ClampTest, KeepsEachLimitAndCutsBeyondIt) {
    const StatLimit& limit = GetParam();
    for (const bool general : {false, true}) {
        // highest is the general's own bound when the unit is a general's and the limit has one,
        // otherwise the common bound.
        const std::int32_t highest =
            general && limit.highestForGeneral ? *limit.highestForGeneral : limit.highest;
        // Values exactly at either bound come back unchanged and are not marked clamped.
        EXPECT_EQ(SetClamped(limit, highest, general), std::make_pair(highest, false));
        EXPECT_EQ(SetClamped(limit, limit.lowest, general), std::make_pair(limit.lowest, false));
        if (highest < std::numeric_limits<std::int32_t>::max()) {
            // One past the applicable highest is cut back to it and marked; the step is skipped at
            // int32 max, where adding 1 would overflow.
            EXPECT_EQ(SetClamped(limit, highest + 1, general), std::make_pair(highest, true));
        }
        // Beyond everyone's highest, a general's unit is still cut to its own.
        if (limit.highest < std::numeric_limits<std::int32_t>::max()) {
            // A general's unit set to one past the common highest must come back at its own
            // highest, so the test requires a general's highest to be no greater than the common
            // one.
            EXPECT_EQ(SetClamped(limit, limit.highest + 1, general), std::make_pair(highest, true));
        }
        if (limit.lowest > std::numeric_limits<std::int32_t>::min()) {
            // Below the lowest, a value is raised to it; there is no separate lowest for generals.
            EXPECT_EQ(SetClamped(limit, limit.lowest - 1, general),
                      std::make_pair(limit.lowest, true));
        }
    }
}

// One instance per StatLimits() entry, each named by joining the kind's number, the keyword (or
// "seed" when it is empty) and the field number, so that every name is distinct.
INSTANTIATE_TEST_SUITE_P(EveryLimit, ClampTest, ::testing::ValuesIn(StatLimits()),
                         [](const auto& info) {
                             const StatLimit& l = info.param;
                             return std::to_string(static_cast<int>(l.kind)) + "_" +
                                    (l.keyword.empty() ? std::string("seed")
                                                       : std::string(l.keyword)) +
                                    "_" + std::to_string(l.field);
                         });

TEST(ClampTest, ValuesWithinTheLimitsAndStatsWithoutOneAreLeftAlone) {
    ConversionSettings s;
    s.characteristic = Characteristic::Field;
    s.field = {"stat_charge_dist", 1};  // no limit
    // With wholePart 1000, the 40 becomes 40000, and it is kept unclamped because stat_charge_dist
    // has no limit.
    s.wholePart = 1000;
    UnitBlock block{"type x", "stat_charge_dist 40", "ownership a"};
    RecordingObserver observer;
    std::vector<ChangeRecord> records;
    Analyse(block, s, &records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].after, 40000);
    EXPECT_FALSE(records[0].clamped);
}

TEST(ClampTest, LogLineEndsWithTheLimit) {
    ConversionSettings s;
    s.characteristic = Characteristic::Field;
    s.field = {"stat_pri", 1};
    // This setting changes the stat_pri line after rebalance_statblock as well, giving a second
    // record.
    s.changeRebalancedStats = true;
    const std::vector<std::string_view> lines = {"type x", "stat_pri 40, 1", "ownership a",
                                                 "rebalance_statblock", "stat_pri 30, 1"};
    const RulePlan plan(s, true);
    UnitChanges changes;
    Analyse(UnitLines(lines, 3, {}), plan, false, changes);
    RecordingObserver observer;
    // The records are replayed into the observer in order: the first log line ends with the limit
    // it was cut to, and the second names rebalance_statblock instead.
    for (const ChangeRecord& record : changes.records) observer.ValueChanged(record);
    EXPECT_EQ(observer.log, (std::vector<std::string>{
                                "type x:      Атака (stat_pri 1):= 63 (ограничено: 63)",
                                "type x:      Атака (stat_pri 1):= 60 (rebalance_statblock)"}));
}

// Safe CSV ---------------------------------------------------------------------

class CsvTextTest : public ::testing::TestWithParam<char> {};

TEST_P(CsvTextTest, TextThatWouldBeAFormulaGetsAQuoteMark) {
    // The parameter is put in front of "1+1", for example "=1+1".
    const std::string text = std::string(1, GetParam()) + "1+1";
    std::string row;
    AppendCsvText(row, text);
    // Such text gains a leading apostrophe; with '\r', the field is also wrapped in double quotes
    // for its line break, with the apostrophe inside the quotes.
    std::string expected = "'" + text;
    if (GetParam() == '\r') expected = "\"" + expected + "\"";  // quoted for its CR
    EXPECT_EQ(row, expected);
}

INSTANTIATE_TEST_SUITE_P(LeadingCharacters, CsvTextTest,
                         ::testing::Values('=', '+', '-', '@', '\t', '\r'));

TEST(CsvTextTest, OtherTextsAndNumbersStayAsTheyAre) {
    std::string row;
    // An '=' in the middle of the text changes nothing, because only the first character is
    // checked.
    AppendCsvText(row, "roman =cavalry");
    EXPECT_EQ(row, "roman =cavalry");
    // The report's number columns, negative ones included, are no texts.
    MemorySink sink;
    CsvReport report(sink);
    UnitRecord unit;
    unit.typeLineNumber = 3;
    // The name starts with '-', so it gains the apostrophe, while moraleBefore, a number column,
    // keeps its bare -4.
    unit.name = "-peasants";
    unit.moraleBefore = -4;
    report.AddUnit(unit);
    report.Flush();
    // The search starts after the header's CR LF: line number 3, the prefixed name, empty category
    // and ownership, then -4; on failure the whole output is printed.
    EXPECT_NE(sink.Bytes().find("\r\n3,'-peasants,,,-4,"), std::string::npos) << sink.Bytes();
}

}  // namespace
}  // namespace unitbatch
