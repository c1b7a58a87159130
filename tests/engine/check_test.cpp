// The file check on small unit files, one or more cases per kind of finding,
// each read in pieces of several sizes: what it finds, at which line, about
// which unit and value. Its planned-run findings are compared with what a run
// of the same rules writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "check/file_check.h"
#include "findings.h"
#include "lines/line_reader.h"
#include "lines/line_writer.h"
#include "lines/memory_sink.h"
#include "memory_streams.h"
#include "recipe/rule_words.h"
#include "run/convert_lines.h"
#include "split_mix64.h"
#include "temp_dir.h"
#include "units/general_unit.h"
#include "units/integer_text.h"
#include "units/line_fields.h"
#include "units/stat_catalogue.h"
#include "units/stat_limits.h"
#include "units/value_spec.h"

namespace unitbatch {
namespace {

using testing::ReadFile;

using testing::StringSource;

// A finding in few words: its line and kind, then what it is about.
std::string Described(const Finding& f) {
    const auto unit = [](const Finding::Unit& u) {
        return std::string(u.name) + "@" + std::to_string(u.line);
    };
    const auto value = [&] {
        switch (f.value) {
            case ValueKind::Morale:
                return std::string("morale");
            case ValueKind::RecruitmentTurns:
                return std::string("turns");
            case ValueKind::Cost:
                return std::string("cost");
            case ValueKind::CustomBattleCost:
                return std::string("custom-battle-cost");
            case ValueKind::Field:
                break;
        }
        return StatName(*f.field);
    };
    std::string text = std::to_string(f.line) + " " + std::string(FindingKindWord(f.kind));
    switch (f.kind) {
        case FindingKind::UnfinishedUnit:
        case FindingKind::DuplicateName:
            text += " " + unit(f.unit) + " " + unit(f.other);
            break;
        case FindingKind::EndOfInput:
            text +=
                " lines=" + std::to_string(f.lostLines) + " bytes=" + std::to_string(f.lostBytes);
            break;
        case FindingKind::CarriageReturn:
            text += " " + std::to_string(f.count);
            break;
        case FindingKind::NoOwnership:
            text += " " + unit(f.unit);
            break;
        case FindingKind::NoUnits:
            break;
        case FindingKind::Number:
            text += " " + unit(f.unit) + " " + value() + " '" + std::string(f.text) + "'";
            break;
        case FindingKind::Limit:
            text += " " + unit(f.unit) + " " + value() + " " + std::to_string(f.number);
            if (f.general) text += " general";
            if (f.afterChange) text += " after";
            break;
        case FindingKind::Fields:
            text += " " + unit(f.unit) + " " + std::string(f.keyword) + " " +
                    std::to_string(f.count) + "/" + std::to_string(f.expected);
            break;
    }
    if (f.rebalanced) text += " rebalanced";
    return text;
}

// Collects the findings, described, and checks that each message can be put
// into words.
class CollectedFindings : public FindingSink {
  public:
    void Add(const Finding& finding) override {
        described.push_back(Described(finding));
        EXPECT_FALSE(FindingMessage(finding).empty());
    }
    std::vector<std::string> described;
};

std::vector<std::string> Check(const std::string& input, std::size_t chunk,
                               const std::vector<ConversionSettings>& rules = {},
                               bool keepLayout = false) {
    StringSource source(input, chunk);
    CollectedFindings findings;
    const CheckCounts counts = CheckUnitFile(source, findings, CheckOptions{rules, keepLayout});
    EXPECT_EQ(counts.findings, findings.described.size());
    EXPECT_EQ(source.consumed(), input.size()) << "the whole file is read";
    return findings.described;
}

// A rule that changes `stat` by `function` with the coefficient `whole`.
ConversionSettings Change(std::string_view stat, ChangeFunction function, int whole,
                          bool rebalance = false) {
    ConversionSettings rule;
    std::string error;
    EXPECT_TRUE(ApplyCharacteristic(stat, rule, error)) << error;
    rule.function = function;
    rule.wholePart = whole;
    rule.tenths = 0;
    rule.changeRebalancedStats = rebalance;
    return rule;
}

constexpr ChangeFunction kAdd = ChangeFunction::Add;
constexpr ChangeFunction kMultiply = ChangeFunction::Multiply;
constexpr ChangeFunction kSubtract = ChangeFunction::Subtract;

const std::string kStatPri = "5, 2, no, 0, 0, melee, simple, piercing, spear, 25 ,1";
// A stat_pri line of that attack, with all its fields.
std::string StatPri(int attack) {
    return "stat_pri " + std::to_string(attack) +
           ", 2, no, 0, 0, melee, simple, piercing, spear, 25 ,1\n";
}
// A long line: more than the check reads of a line outside units at once.
const std::string kLong(100 * 1024, 'n');

struct CheckCase {
    const char* name;
    std::string input;
    std::vector<std::string> findings;
    std::vector<ConversionSettings> rules = {};
    bool keepLayout = false;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const CheckCase kCases[] = {
    {"CleanUnits",
     "; units\r\ntype a\r\nsoldier s, 40, 0, 1\r\nstat_pri " + kStatPri +
         "\r\nstat_mental 4, 1\r\nstat_cost 1, 300, 90, 60, 320, 300, 4, 110\r\n"
         "ownership x\r\n\r\ntype b\r\nownership y\r\n",
     {}},
    {"UnfinishedUnit",
     "type a\nstat_mental 4, 1\ntype b\nstat_mental 5, 1\ntype c\nownership x\ntype d\n"
     "ownership y\n",
     {"3 unfinished-unit a@1 b@3", "5 unfinished-unit a@1 c@5"}},
    {"EndOfInputAtCtrlZ",
     "type a\nownership x\n\x1atype b\nownership y",
     {"3 end-of-input lines=2 bytes=19"}},
    {"CtrlZInsideBlock",
     "type a\nstat_mental 4, 1\n\x1aownership x\r\n",
     {"1 no-ownership a@1", "3 end-of-input lines=1 bytes=14"}},
    {"CtrlZAsLastByteLosesNothing", "type a\nownership x\n\x1a", {}},
    {"CtrlZInsideLineIsAByte", "type a\nstat_mental 4,\x1a\nownership x\n", {}},
    {"CarriageReturnsEndingNoLine",
     // The morale line reads as the run reads it, without its return; the
     // return that is the file's last byte ends its line.
     "type a\r\nstat_me\rntal 4, 1\r\nownership x\r\r\n\r\r\n\r",
     {"2 carriage-return 1", "3 carriage-return 1", "4 carriage-return 1"}},
    {"CarriageReturnsOutsideUnits",
     "a\rb\r\rc\r\ntype a\r\nownership x\r\n",
     {"1 carriage-return 3"}},
    {"OldLineEndsMakeOneLine",
     "type a\rstat_mental 4, 1\rownership x\r",
     {"1 carriage-return 2", "1 no-ownership astat_mental 4, 1ownership x@1"}},
    {"NoOwnership", "type a\nstat_mental 4, 1\n", {"1 no-ownership a@1"}},
    {"NoUnitsInEmptyFile", "", {"1 no-units"}},
    {"NoUnitsWithoutTypeLine", "; units\nownership x\n types\n", {"1 no-units"}},
    {"NoUnitsBeforeCtrlZ",
     "; units\n\x1atype a\nownership x\n",
     {"2 end-of-input lines=2 bytes=20", "1 no-units"}},
    {"Numbers",
     "type a\nstat_mental 1O, 1\nstat_cost 1, 490 5, 100, 40, 50, 49x, 4, 120\n"
     "soldier s, 4O, 0, 1\nstat_pri_armour 2, , 0, flesh\nstat_health 1 ; a\n"
     "stat_pri_armour 2, 3 ; no shield\nstat_sec 1, 2 ,x\nownership x\n",
     {"2 number a@1 morale '1O'", "3 number a@1 cost '490 5'",
      "3 number a@1 custom-battle-cost '49x'", "4 number a@1 soldiers '4O'",
      "5 number a@1 defence ''", "8 fields a@1 stat_sec 3/11"}},
    {"NumberOfTheSeedsOwnReading",
     // The morale is read up to the first comma, the cost up to the second.
     "type a\nstat_mental 9\nstat_cost 1, 460\nownership x\n",
     {"2 number a@1 morale ''", "3 number a@1 cost ''"}},
    {"NumbersInHexAndAnyCase", "type a\nstat_mental $1F, 1\nstat_heat X5\nownership x\n", {}},
    {"LimitsAtAndPastEachBound",
     "type in\nstat_pri 63, 63, no, 0, 0, melee, simple, piercing, spear, 25 ,1\n"
     "stat_sec 63, 63, no, 0, 0, melee, simple, piercing, spear, 25 ,1\n"
     "stat_pri_armour 63, 63, 31\nstat_sec_armour 63, 63\nstat_health 15\nsoldier s, 60\n"
     "stat_heat -2\nstat_mental 0, 1\nstat_cost 244, 0, 0, 0, 0, 0\nownership x\n"
     "type out\nstat_pri 64, 64, no, 0, 0, melee, simple, piercing, spear, 25 ,1\n"
     "stat_sec 64, 64, no, 0, 0, melee, simple, piercing, spear, 25 ,1\n"
     "stat_pri_armour 64, 64, 32\nstat_sec_armour 64, 64\nstat_health 16\nsoldier s, 61\n"
     "stat_heat 6\nstat_mental -1, 1\nstat_cost 245, -1, 0, 0, 0, -1\nownership x\n"
     "type few\nsoldier s, 5\nstat_heat -3\nstat_heat 5\nsoldier s, 6\nownership x\n",
     {"13 limit out@12 attack 64", "13 limit out@12 charge 64",
      "14 limit out@12 secondary-attack 64", "14 limit out@12 secondary-charge 64",
      "15 limit out@12 armour 64", "15 limit out@12 defence 64", "15 limit out@12 shield 32",
      "16 limit out@12 mount-armour 64", "16 limit out@12 mount-defence 64",
      "17 limit out@12 hit-points 16", "18 limit out@12 soldiers 61", "19 limit out@12 heat 6",
      "20 limit out@12 morale -1", "21 limit out@12 turns 245", "21 limit out@12 cost -1",
      "21 limit out@12 custom-battle-cost -1", "24 limit few@23 soldiers 5",
      "25 limit few@23 heat -3"}},
    {"GeneralsUnitHasItsOwnSoldierLimit",
     // The attributes line may come after the soldier line.
     "type g\nsoldier s, 31\nattributes sea_faring,  General_Unit ; x\nownership x\n"
     "type h\nsoldier s, 32\nattributes general_unit\nownership x\n"
     "type i\nsoldier s, 32\nattributes general_units, x general_unit\nownership x\n",
     {"6 limit h@5 soldiers 32 general"}},
    {"DuplicateNames",
     "type Archers\nownership x\ntype  archers \t; other\nownership y\ntype archers\nownership z\n",
     {"3 duplicate-name archers@3 Archers@1", "5 duplicate-name archers@5 Archers@1"}},
    {"TooFewFieldsByTheCommentRule",
     "type a\nstat_pri 5, 2, no, 0, 0, melee, simple, piercing, spear, 25 ; ,1\n"
     "STAT_SEC\nstat_pri_attr spear\nstat_priarmour 1\nownership x\n",
     {"2 fields a@1 stat_pri 10/11", "3 fields a@1 stat_sec 1/11",
      "3 number a@1 secondary-attack ''"}},
    {"RebalancedStatsOnlyAfterTheMarker",
     "type a\nownership x\nethnicity x, y\nstat_pri 99, 2\nrebalance_statblock\n"
     "stat_pri 70, 2, no, 0, 0, melee, simple, piercing, spear, 25 ,1\n"
     "stat_mental y1, 1\nrebalance_statblock\nstat_heat 9\ntype b\nstat_heat 9\nownership x\n",
     {"6 limit a@1 attack 70 rebalanced", "7 number a@1 morale 'y1' rebalanced",
      "9 limit a@1 heat 9 rebalanced", "11 limit b@10 heat 9"}},
    {"LongLinesOutsideUnitsAndLongTypeLines",
     ";" + kLong + "\r" + kLong + "\ntype " + kLong + "\r!\nownership x\ntype " + kLong +
         "!\nownership x\n",
     {"1 carriage-return 1", "2 carriage-return 1",
      "4 duplicate-name " + kLong + "!@4 " + kLong + "!@2"}},
    {"KeepingTheLayoutLosesNothing",
     "type a\r\nstat_mental 4,\r 1\r\nownership x\r\n\x1a\r\ntype b\r\nownership y\r\n",
     {},
     {},
     true},
    {"WithoutKeepingTheLayout",
     "type a\r\nstat_mental 4,\r 1\r\nownership x\r\n\x1a\r\ntype b\r\nownership y\r\n",
     {"2 carriage-return 1", "4 end-of-input lines=3 bytes=24"}},
    {"PlannedRunPastALimit",
     "type a\nstat_pri 5, 2, no, 0, 0, melee, simple, piercing, spear, 25 ,1\nownership x\n"
     "type b\nstat_pri 70, 2, no, 0, 0, melee, simple, piercing, spear, 25 ,1\nownership x\n",
     {"2 limit a@1 attack 65 after", "5 limit b@4 attack 70", "5 limit b@4 attack 130 after"},
     {Change("attack", kAdd, 60)}},
    {"PlannedRunTheLastRuleWrites",
     "type a\nstat_pri 5, 2, no, 0, 0, melee, simple, piercing, spear, 25 ,1\nownership x\n",
     {"2 limit a@1 attack 65 after"},
     {Change("attack", kAdd, 30), Change("attack", kAdd, 30)}},
    {"PlannedRunBackInsideTheLimit",
     "type a\nstat_pri 70, 2, no, 0, 0, melee, simple, piercing, spear, 25 ,1\nownership x\n",
     {"2 limit a@1 attack 70"},
     {Change("attack", kAdd, 30), Change("attack", kSubtract, 50)}},
    {"PlannedRunOfAGeneralsUnit",
     "type g\nsoldier s, 20\nattributes general_unit\nownership x\n"
     "type h\nsoldier s, 20\nownership x\n",
     {"2 limit g@1 soldiers 40 general after"},
     {Change("soldiers", kMultiply, 2)}},
    {"PlannedRunOfRebalancedStats",
     "type a\nstat_cost 1, 300, 90\nownership x\nrebalance_statblock\nstat_cost 2, 300, 90\n",
     {"2 limit a@1 turns -4 after", "5 limit a@1 turns -3 after rebalanced"},
     {Change("turns", kSubtract, 5, true)}},
    {"PlannedRunWithoutRebalancedStats",
     "type a\nstat_cost 1, 300, 90\nownership x\nrebalance_statblock\nstat_cost 2, 300, 90\n",
     {"2 limit a@1 turns -4 after"},
     {Change("turns", kSubtract, 5)}},
    {"PlannedRunOfAFieldBeyondTheCatalogue",
     "type a\nstat_ground 1, 2y\nownership x\ntype b\nstat_ground 1, 2\nownership x\n",
     {"2 number a@1 stat_ground:2 '2y'"},
     {Change("stat_ground:2", kAdd, 1)}},
    {"PlannedRunOfAnUnreadableUnit",
     "type a\nstat_cost 1, 490 5, 1\nownership x\ntype b\nstat_cost 1, -5, 1\nownership x\n",
     {"2 number a@1 cost '490 5'", "5 limit b@4 cost -5", "5 limit b@4 cost -10 after"},
     {Change("cost", kMultiply, 2)}},
    {"PlannedRunOfAnUnfinishedUnit",
     // The run reads both as one unit: both lines get the value of the last.
     "type a\n" + StatPri(5) + "type b\n" + StatPri(50) + "ownership x\ntype c\n" + StatPri(50),
     {"2 limit a@1 attack 70 after", "3 unfinished-unit a@1 b@3", "4 limit a@1 attack 70 after",
      "6 no-ownership c@6"},
     {Change("attack", kAdd, 20)}},
};

class CheckTest : public ::testing::TestWithParam<std::tuple<CheckCase, std::size_t>> {};

TEST_P(CheckTest, FindsEachProblemAtItsLine) {
    const auto& [c, chunk] = GetParam();
    EXPECT_EQ(Check(c.input, chunk, c.rules, c.keepLayout), c.findings);
}

INSTANTIATE_TEST_SUITE_P(Findings, CheckTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(0, 1, 5)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

// A mod's unit file with a typo in three numbers: each is listed, not only
// the first.
TEST(CheckFixtureTest, ListsThreeTyposAtOnce) {
    EXPECT_EQ(Check(ReadFile(UNITBATCH_FIXTURES "/three_typos.txt"), 0),
              (std::vector<std::string>{"10 number desert archers@5 soldiers '4O'",
                                        "21 number desert archers@5 cost '490 5'",
                                        "43 number desert cavalry@24 attack '1O' rebalanced"}));
}

// A general's unit, by the rule the check and the clamp share: general_unit
// an entry of an attributes line of the block, trimmed, letter case ignored.
TEST(GeneralUnitTest, GeneralUnitAmongTheAttributes) {
    const auto general = [](std::vector<std::string_view> block) { return IsGeneralUnit(block); };
    EXPECT_TRUE(general({"type g", "attributes sea_faring,  General_Unit ; x", "ownership x"}));
    EXPECT_TRUE(general({"type g", "attributes\tgeneral_unit", "ownership x"}));
    EXPECT_FALSE(general({"type g", "attributes general_units, x general_unit", "ownership x"}));
    EXPECT_FALSE(general({"type g", "attributes x ; general_unit", "ownership x"}));
    EXPECT_FALSE(general({"type g", "attributes_ex general_unit", "ownership x"}));
    EXPECT_FALSE(general({"type g", " attributes general_unit", "ownership x"}));
}

// The fixtures of the run's own tests: a clean file, and one whose awkward
// units the run reads (and would stop at) too.
TEST(CheckFixtureTest, FixturesOfTheRun) {
    EXPECT_EQ(Check(ReadFile(UNITBATCH_FIXTURES "/export_descr_unit.txt"), 0),
              std::vector<std::string>{});
    EXPECT_EQ(Check(ReadFile(UNITBATCH_FIXTURES "/remastered_units.txt"), 0),
              std::vector<std::string>{});
    EXPECT_EQ(Check(ReadFile(UNITBATCH_FIXTURES "/awkward_units.txt"), 0),
              (std::vector<std::string>{
                  "17 number b\xe9lier@15 morale 'high'", "18 number b\xe9lier@15 cost 'abc'",
                  "24 number horse archers@21 cost ''", "27 no-ownership unfinished@27"}));
}

// The findings of one unit line as the engine's own readers give them
// (ValueSpec, the readers a run uses): each value of the seed and field of
// the catalogue that the line holds and is no number or is outside its
// limit, and a stat_pri or stat_sec line of fewer than 11 fields.
std::vector<std::string> ReadersFindings(const std::string& line) {
    std::vector<ValueSpec> values = {
        ValueSpec(ValueKind::Morale), ValueSpec(ValueKind::RecruitmentTurns),
        ValueSpec(ValueKind::Cost), ValueSpec(ValueKind::CustomBattleCost)};
    for (const CatalogueStat& stat : StatCatalogue()) {
        if (stat.characteristic == Characteristic::Field) {
            values.emplace_back(StatField{std::string(stat.keyword), stat.field});
        }
    }
    Finding f;
    f.line = 2;
    f.unit = {"u", 1};
    std::vector<std::string> findings;
    for (const char* keyword : {"stat_pri", "stat_sec"}) {
        const LineKeyword lines{std::string(keyword)};
        if (!lines.Matches(line)) continue;
        std::int32_t count = 0;
        while (DataField(LineData(line, lines.keyword().size()), count + 1)) ++count;
        if (count < 11) {
            f.kind = FindingKind::Fields;
            f.keyword = keyword;
            f.count = static_cast<std::uint64_t>(count);
            f.expected = 11;
            findings.push_back(Described(f));
        }
    }
    for (const ValueSpec& value : values) {
        const std::optional<std::string_view> text = value.Find(line);
        if (!text) continue;
        const std::optional<std::int32_t> number = TryReadInteger(*text);
        const StatLimit* limit = FindLimit(value.kind(), value.field());
        if (number && (limit == nullptr || WithinLimit(*limit, *number, false))) continue;
        f.kind = number ? FindingKind::Limit : FindingKind::Number;
        f.value = value.kind();
        f.field = value.field();
        f.text = *text;
        f.number = number.value_or(0);
        findings.push_back(Described(f));
    }
    return findings;
}

// Lines of every stat keyword with fields of digits, signs, letters, blanks,
// commas and ';' at random: the check reads each value as the run's readers
// do, whatever the line.
TEST(CheckValuesTest, ReadsEachValueAsTheRunsReaders) {
    const char* const keywords[] = {
        "stat_mental",     "STAT_Cost",       "stat_cost",     "stat_pri", "stat_sec",
        "stat_pri_armour", "Stat_Sec_Armour", "stat_health",   "soldier",  "stat_charge_dist",
        "stat_heat",       "stat_costs",      "stat_pri_attr", "soldiers"};
    const std::string pieces[] = {"1",  "63", "64", "-2", "-3", "$F", "x1F", "0x40", "4O", " ",
                                  "\t", ",",  ",",  ",",  ";",  "a",  "244", "245",  "+7", ""};
    testing::SplitMix64 random(25);
    for (int n = 0; n < 20000; ++n) {
        std::string line = keywords[random.Next() % std::size(keywords)];
        const std::size_t count = random.Next() % 40;
        for (std::size_t i = 0; i < count; ++i) line += pieces[random.Next() % std::size(pieces)];
        std::vector<std::string> expected = ReadersFindings(line);
        std::vector<std::string> found = Check("type u\n" + line + "\nownership x\n", 0);
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found, expected) << line;
    }
}

// What a run writes, value by value: its line, its unit's type line, the new
// number, and whether that is outside its limit.
class WrittenValues : public RunObserver {
  public:
    void OutputCreated(std::string_view) override {}
    void UnitStarted(std::string_view) override {}
    void ValueChanged(const ChangeRecord& change) override {
        // Each rule's records come after the earlier rule's: a line's last
        // one is what the run writes.
        std::erase_if(values, [&](const Value& earlier) { return earlier.line == change.line; });
        const StatLimit* limit = FindLimit(change.kind, change.field);
        values.push_back({change.line, change.unitLine, change.after,
                          limit != nullptr && !WithinLimit(*limit, change.after, false)});
    }
    void Finished() override {}

    // The values written outside their limits, as "line@unit number".
    std::vector<std::string> Outside() const {
        std::vector<std::string> outside;
        for (const Value& value : values) {
            if (!value.outside) continue;
            outside.push_back(std::to_string(value.line) + "@" + std::to_string(value.unitLine) +
                              " " + std::to_string(value.after));
        }
        return outside;
    }

    struct Value {
        std::uint64_t line;
        std::uint64_t unitLine;
        std::int32_t after;
        bool outside;
    };
    std::vector<Value> values;
};

// The units of the check are those of the run: each value that the run
// writes outside its limit is one the check foresees, at the same line and
// for the same unit, however the units are laid out, whether the layout is
// kept or not, and with or without rebalanced stats.
TEST(CheckPlannedRunTest, ForeseesWhatTheRunWrites) {
    const std::string awkward =
        "; x\r\n" + kLong +
        "\r\ntype a\r\nstat_pri 50, 2\r\ntype b\nstat_pri 5\r, 2\r\n"
        "ownership x\r\nethnicity y\r\nrebalance_statblock\r\nstat_pri 40, 2\r\n" +
        "type c\r\nstat_pri 60, 2\nownership y\r\ntype d\nstat_pri 1,\x1a 2\nownership z\n"
        "\x1a\ntype e\nstat_pri 60, 2\nownership q\n";
    const std::vector<std::string> inputs = {awkward,
                                             ReadFile(UNITBATCH_FIXTURES "/export_descr_unit.txt"),
                                             ReadFile(UNITBATCH_FIXTURES "/remastered_units.txt")};
    for (const std::string& input : inputs) {
        for (const bool rebalance : {false, true}) {
            for (const bool keepLayout : {false, true}) {
                const std::vector<ConversionSettings> rules = {
                    Change("attack", kAdd, 40, rebalance), Change("attack", kAdd, 20, rebalance)};
                StringSource source(input);
                MemorySink sink;
                LineReader reader(source, 64, keepLayout);
                LineWriter writer(sink);
                WrittenValues written;
                ConvertLines(reader, writer, rules, written);
                std::vector<std::string> outside = written.Outside();

                StringSource again(input);
                struct Foreseen : FindingSink {
                    void Add(const Finding& f) override {
                        if (!f.afterChange) return;
                        values.push_back(std::to_string(f.line) + "@" +
                                         std::to_string(f.unit.line) + " " +
                                         std::to_string(f.number));
                    }
                    std::vector<std::string> values;
                } foreseen;
                CheckUnitFile(again, foreseen, CheckOptions{rules, keepLayout});
                std::sort(outside.begin(), outside.end());
                std::sort(foreseen.values.begin(), foreseen.values.end());
                EXPECT_EQ(foreseen.values, outside)
                    << "rebalance " << rebalance << ", keep layout " << keepLayout;
                EXPECT_FALSE(outside.empty());
            }
        }
    }
}

}  // namespace
}  // namespace unitbatch
