#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "conversion_settings.h"
#include "units/analyse.h"
#include "units/line_kinds.h"
#include "units/rule_chain.h"
#include "units/stat_limits.h"
#include "units/value_spec.h"

namespace unitbatch {

// One unit as a check gathered it: its block, type line first and ownership
// line (trimmed) last, then its tail, the lines after the ownership line up to
// the next type line; each line as a run reads it, with its number.
struct CheckedUnit {
    std::span<const std::string_view> lines;
    std::span<const std::uint64_t> numbers;
    // Where the tail begins; none when the input ended inside the block.
    std::optional<std::size_t> tailFrom;
    Finding::Unit unit;
};

// The checks of a unit's values: every field a run may read, in its block and
// in its rebalanced stats (the tail's lines after its first
// rebalance_statblock line), whether a rule reads it or not: the seed's
// morale, recruitment turns and campaign cost, the custom-battle cost, every
// field stat of the catalogue and every field the given rules read or change.
// Each that is there but is no number is a Number finding; each number
// outside its limit (see StatLimits) a Limit finding; each stat_pri or
// stat_sec line with fewer than 11 fields a Fields finding. With rules, a unit
// with an ownership line is also analysed as a run would (see RuleChain), and
// each new value outside its limit is a Limit finding after the change.
// Refers to `rules`, which must outlive it.
class UnitValuesCheck {
  public:
    static constexpr std::size_t kStatLineFields = 11;

    UnitValuesCheck(std::span<const ConversionSettings> rules, bool keepLayout);

    // Adds the unit's findings to `findings`, in no particular order. Their
    // texts point into the unit's lines.
    void Check(const CheckedUnit& unit, std::vector<Finding>& findings);

  private:
    // The values read from the lines of one keyword, and the fields such a
    // line must have at least (0: any number).
    struct KeywordValues {
        LineKeyword keyword;
        std::vector<std::size_t> values;
        std::size_t fields = 0;
    };

    void AddValue(const ValueSpec& value, std::string_view keyword);
    void CheckLine(const CheckedUnit& unit, std::size_t i, bool rebalanced, bool general,
                   std::vector<Finding>& findings) const;
    void CheckPlannedRun(const CheckedUnit& unit, bool general, std::vector<Finding>& findings);

    std::vector<ValueSpec> values_;  // never resized once built: findings point into it
    std::vector<const StatLimit*> limits_;
    std::vector<KeywordValues> keywords_;

    std::optional<RuleChain> rules_;
    bool keepLayout_;
    UnitChanges changes_;
    std::vector<bool> selected_;
};

}  // namespace unitbatch
