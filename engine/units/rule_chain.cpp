/*
 * Applies a run's rules to each unit in order. The constructor makes one RulePlan per rule and
 * merges what the plans read. Analyse runs the plans over a working copy of the unit's lines,
 * writing each rule's edits into that copy before the next rule runs, and then reports one edit
 * per touched line. Its scratch members are reused from unit to unit.
 */
#include "units/rule_chain.h"

#include <algorithm>

#include "conversion_error.h"

namespace unitbatch {

// Keeps only the rules that change a field, in first-seen order: rules changing attack, morale,
// attack and armour give attack, armour.
std::vector<StatField> ChangedFields(std::span<const ConversionSettings> rules) {
    std::vector<StatField> fields;
    for (const ConversionSettings& rule : rules) {
        if (rule.characteristic != Characteristic::Field) continue;
        if (std::find(fields.begin(), fields.end(), rule.field) == fields.end()) {
            fields.push_back(rule.field);
        }
    }
    return fields;
}

RuleChain::RuleChain(std::span<const ConversionSettings> rules, bool clamp) {
    for (const ConversionSettings& rule : rules) {
        // Deleting RulePlan's copy operations also removes its moves, so each plan lives behind a
        // unique_ptr, which keeps the reference taken here valid.
        const RulePlan& plan = *plans_.emplace_back(std::make_unique<RulePlan>(rule, clamp));
        takesTail_ = takesTail_ || rule.changeRebalancedStats;
        kindsRead_ |= plan.KindsRead();
        for (const LineKeyword& keyword : plan.keywords()) {
            const bool known =
                std::any_of(keywords_.begin(), keywords_.end(),
                            [&](const LineKeyword& k) { return k.keyword() == keyword.keyword(); });
            if (!known) keywords_.push_back(keyword);
        }
    }
    const std::vector<StatField> fields = ChangedFields(rules);
    reportFields_.reserve(fields.size());
    for (const StatField& field : fields) reportFields_.emplace_back(field);
}

void RuleChain::Analyse(const UnitLines& unit, bool keepLayout, UnitChanges& changes,
                        std::vector<bool>& selected) {
    selected.assign(plans_.size(), false);
    // With one rule nothing passes between rules, so the rule writes straight into changes from
    // the input lines.
    if (plans_.size() == 1) {
        selected[0] = unitbatch::Analyse(unit, *plans_[0], keepLayout, changes);
        return;
    }
    const std::size_t lines = unit.lines.size();
    current_.assign(unit.lines.begin(), unit.lines.end());
    if (rewritten_.size() < lines) rewritten_.resize(lines);
    touched_.assign(lines, 0);
    changes.edits.Clear();
    changes.records.clear();
    const UnitLines now(current_, unit.tailFrom, unit.numbers);
    for (std::size_t r = 0; r < plans_.size(); ++r) {
        try {
            selected[r] = unitbatch::Analyse(now, *plans_[r], keepLayout, ruleChanges_);
        } catch (ConversionError& error) {
            // The line as the input has it, not as an earlier rule left it.
            if (error.line()) {
                for (std::size_t i = 0; i < unit.numbers.size() && i < lines; ++i) {
                    if (unit.numbers[i] == error.line()->number) {
                        error.SetLine(error.line()->number, std::string(unit.lines[i]));
                    }
                }
            }
            throw;
        }
        for (std::size_t e = 0; e < ruleChanges_.edits.size(); ++e) {
            const LineEdits::Edit& edit = ruleChanges_.edits[e];
            // The text is stored in rewritten_ first and then viewed by current_, so later rules
            // read this result; a line rewritten twice keeps the later text.
            rewritten_[edit.index] = edit.text;
            current_[edit.index] = rewritten_[edit.index];
            touched_[edit.index] = 1;
        }
        for (ChangeRecord record : ruleChanges_.records) {
            record.rule = r;
            record.typeLine = unit.lines[0];
            changes.records.push_back(record);
        }
    }
    for (std::size_t i = 0; i < lines; ++i) {
        if (touched_[i] != 0) changes.edits.Add(i) = rewritten_[i];
    }
}

}  // namespace unitbatch
