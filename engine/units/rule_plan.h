#pragma once

#include <cstddef>
#include <vector>

#include "conversion_settings.h"
#include "units/line_kinds.h"
#include "units/stat_limits.h"
#include "units/value_spec.h"

namespace unitbatch {

// One rule made ready for a run: its settings, and what they read and change,
// prepared once instead of for every unit. Refers to `settings`, which must
// outlive it; not copyable, as the views it hands out point into it.
class RulePlan {
  public:
    // `clamp`: keep every new value within the game's limits (see
    // StatLimits).
    explicit RulePlan(const ConversionSettings& settings, bool clamp = false);
    RulePlan(const RulePlan&) = delete;
    RulePlan& operator=(const RulePlan&) = delete;

    const ConversionSettings& settings() const noexcept { return settings_; }
    bool clamps() const noexcept { return clamp_; }
    // Whether a value the rule changes has a limit of its own for a general's
    // unit (the rule then reads the unit's attributes).
    bool needsGeneral() const noexcept { return needsGeneral_; }
    // The game's limit of changed()[value], or none.
    const StatLimit* limit(std::size_t value) const noexcept { return limits_[value]; }

    // The values the change rewrites, in the order each line's are rewritten:
    // morale; the campaign and the custom-battle cost; the recruitment turns;
    // or the field.
    const std::vector<ValueSpec>& changed() const noexcept { return changed_; }
    // Whether the first value is computed from the filter's work value even
    // when no line holds it (the seed's characteristics), so that a division
    // by zero fails for every selected unit.
    bool computesWithoutLine() const noexcept { return computesWithoutLine_; }

    // The fields of settings().statRanges, in their order.
    const std::vector<ValueSpec>& ranges() const noexcept { return ranges_; }
    const LineKeyword& classKeyword() const noexcept { return classKeyword_; }
    const LineKeyword& attributesKeyword() const noexcept { return attributesKeyword_; }

    // The keywords of the lines the rule reads beyond the kinds every rule
    // reads (category, morale, cost, ownership, rebalance_statblock).
    const std::vector<LineKeyword>& keywords() const noexcept { return keywords_; }

    // Whether the rule reads lines of `kind` at all: the category, morale and
    // cost lines only when a condition or the change reads them, the others
    // always.
    bool Reads(UnitLineKind kind) const noexcept {
        return (kindsRead_ & (1u << static_cast<unsigned>(kind))) != 0;
    }
    // The same for every kind at once, bit 1 << kind for each kind read.
    unsigned KindsRead() const noexcept { return kindsRead_; }

  private:
    const ConversionSettings& settings_;
    bool clamp_ = false;
    bool needsGeneral_ = false;
    std::vector<ValueSpec> changed_;
    std::vector<const StatLimit*> limits_;  // of changed_
    bool computesWithoutLine_ = true;
    std::vector<ValueSpec> ranges_;
    LineKeyword classKeyword_{"class"};
    LineKeyword attributesKeyword_{"attributes"};
    std::vector<LineKeyword> keywords_;
    unsigned kindsRead_ = 0;
};

}  // namespace unitbatch
