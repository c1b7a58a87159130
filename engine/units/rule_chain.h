#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_settings.h"
#include "units/analyse.h"
#include "units/rule_plan.h"

namespace unitbatch {

// The fields that the rules change, each once, in the order the rules first
// change them: what a report follows beside the seed's values.
std::vector<StatField> ChangedFields(std::span<const ConversionSettings> rules);

// The rules of a run, applied to each unit one after another: each rule's
// filter and change see the lines as the rules before it left them. What
// the rules read together: the union of their keywords and kinds, and a
// unit's tail when any rule changes rebalanced stats. Refers to `rules`,
// which must outlive it.
class RuleChain {
  public:
    // `clamp`: every rule keeps its new values within the game's limits.
    explicit RuleChain(std::span<const ConversionSettings> rules, bool clamp = false);

    std::size_t size() const noexcept { return plans_.size(); }
    const RulePlan& operator[](std::size_t i) const noexcept { return *plans_[i]; }

    bool TakesTail() const noexcept { return takesTail_; }
    const std::vector<LineKeyword>& keywords() const noexcept { return keywords_; }
    unsigned KindsRead() const noexcept { return kindsRead_; }
    // The fields of ChangedFields, as the report reads them.
    std::span<const ValueSpec> reportFields() const noexcept { return reportFields_; }

    // Analyses the unit with every rule in turn. `changes` gets every line
    // rewritten, with its text after the last rule, and every record, in the
    // order of the rules; `selected`, whether each rule selected the unit.
    // An error that a line causes names the line as read from the input.
    void Analyse(const UnitLines& unit, bool keepLayout, UnitChanges& changes,
                 std::vector<bool>& selected);

  private:
    std::vector<std::unique_ptr<RulePlan>> plans_;
    bool takesTail_ = false;
    std::vector<LineKeyword> keywords_;
    unsigned kindsRead_ = 0;
    std::vector<ValueSpec> reportFields_;

    // One rule's changes, and the unit's lines as the rules so far left
    // them, for the rules after it.
    UnitChanges ruleChanges_;
    std::vector<std::string_view> current_;
    std::vector<std::string> rewritten_;
    std::vector<char> touched_;
};

}  // namespace unitbatch
