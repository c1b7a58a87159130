#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "check/keyword_index.h"
#include "conversion_settings.h"
#include "units/analyse.h"
#include "units/general_unit.h"
#include "units/line_kinds.h"
#include "units/rule_chain.h"
#include "units/stat_limits.h"

namespace unitbatch {

// The checks of a unit's values: every field a run may read, in its block and
// in its rebalanced stats (the tail's lines after its first
// rebalance_statblock line), whether a rule reads it or not: the seed's
// morale, recruitment turns and campaign cost, each by its own reading, the
// custom-battle cost, every field stat of the catalogue and every field the
// given rules read or change, by the comment rule (see ValueSpec). Each that
// is there but is no number is a Number finding; each number outside its
// limit (see StatLimits) a Limit finding; each stat_pri or stat_sec line with
// fewer than 11 fields a Fields finding. With rules, a unit with an ownership
// line is also analysed as a run would (see RuleChain), and each new value
// outside its limit is a Limit finding after the change. A unit is checked
// line by line as it is read, its lines held by the caller until its end.
// Refers to `rules`, which must outlive it.
class UnitValuesCheck {
  public:
    static constexpr std::size_t kStatLineFields = 11;

    UnitValuesCheck(std::span<const ConversionSettings> rules, bool keepLayout);

    // Whether a planned run's rules analyse each unit, which needs its lines
    // at its end (see EndUnit).
    bool AnalysesUnits() const noexcept { return rules_.has_value(); }

    // Starts a unit. Its findings are added to `findings`, in no particular
    // order, their texts pointing into its lines.
    void BeginUnit(const Finding::Unit& unit, std::vector<Finding>& findings) {
        unit_ = unit;
        findings_ = &findings;
        unitFindings_ = findings.size();
        general_ = false;
        afterMarker_ = false;
        pending_.clear();
    }

    // Line `index` of the unit (0: its type line), as the run reads it, in
    // the order of the lines; `inTail`: after its ownership line.
    void AddLine(std::string_view line, std::size_t index, bool inTail) {
        if (inTail && !afterMarker_) {
            afterMarker_ = IsRebalanceLine(line);
            return;
        }
        if (index == 0) return;
        keywords_.ForEachKeyword(line, [&](std::size_t k) {
            if (!keywordValues_[k].attributes) {
                CheckLine(line, index, k, inTail);
            } else if (!inTail && NamesGeneralUnit(line)) {
                general_ = true;
            }
        });
    }

    // Ends the unit: its lines when AnalysesUnits(), type line first, its
    // ownership line trimmed, and where its tail begins (none when the input
    // ended inside its block).
    void EndUnit(std::span<const std::string_view> lines, std::optional<std::size_t> tailFrom);

  private:
    // One value read from the lines of a keyword: one of the seed's, or a
    // field by the comment rule (the custom-battle cost among them).
    struct Value {
        ValueKind kind;
        StatField field;         // for ValueKind::Field
        std::size_t number = 0;  // the field it is read from, by its rule
        const StatLimit* limit = nullptr;
        bool seed = false;  // one of the seed's, by its own reading
        // The numbers within the limit, for another unit ([0]) and for a
        // general's ([1]): all of them without a limit.
        std::int32_t lowest[2] = {std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::min()};
        std::int32_t highest[2] = {std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::max()};
    };
    // The values of the lines of one keyword (numbered as in keywords_), by
    // the field each is read from; the fields such a line must have at least
    // (0: any number); whether its lines are attributes lines.
    struct FieldValue {
        std::size_t field;  // Value::number
        std::size_t value;  // in values_
    };
    struct KeywordValues {
        std::vector<FieldValue> values;  // in the order of their fields
        std::size_t fields = 0;
        bool attributes = false;
    };
    // A value within the limit for another unit but perhaps not for a
    // general's, which is known only at the unit's end.
    struct Pending {
        std::size_t line;
        const Value* value;
        std::int32_t number;
        std::string_view text;
        bool rebalanced;
    };

    std::size_t KeywordOf(std::string_view keyword);
    void AddValue(const Value& value, std::string_view keyword);
    void CheckLine(std::string_view line, std::size_t index, std::size_t keyword, bool rebalanced);
    // The text of one of the seed's values by its own reading (see the field
    // readers).
    static std::string_view SeedText(std::string_view line, const Value& value);
    // Adds the finding of a value's text, when it is no number or is outside
    // its limit (for another unit than a general's; see EndUnit).
    void CheckValue(std::size_t index, const Value& value, std::string_view text, bool rebalanced);
    Finding& AddFinding(FindingKind kind, std::size_t index);
    void AddPending(std::size_t index, const Value& value, std::int32_t number,
                    std::string_view text, bool rebalanced);
    void CheckPlannedRun(std::span<const std::string_view> lines, std::size_t tailFrom);

    std::vector<Value> values_;  // never resized once built: findings point into it
    KeywordIndex keywords_;
    std::vector<KeywordValues> keywordValues_;

    std::optional<RuleChain> rules_;
    bool keepLayout_;
    UnitChanges changes_;
    std::vector<bool> selected_;
    std::vector<std::uint64_t> numbers_;  // of the unit's lines, for the analysis

    // The unit being checked.
    Finding::Unit unit_;
    std::vector<Finding>* findings_ = nullptr;
    std::size_t unitFindings_ = 0;  // where its findings begin in *findings_
    bool general_ = false;
    bool afterMarker_ = false;  // its tail's first rebalance_statblock line was read
    std::vector<Pending> pending_;
};

}  // namespace unitbatch
