#include "units/rule_plan.h"

#include <algorithm>

namespace unitbatch {
namespace {

// Adds the keyword of a field's lines to `keywords` unless the lines are of a
// kind every rule reads, or it is there already.
void AddKeyword(std::vector<LineKeyword>& keywords, const std::string& keyword) {
    if (LineKeyword::IsPrefixKeyword(keyword)) return;
    const bool known = std::any_of(keywords.begin(), keywords.end(),
                                   [&](const LineKeyword& k) { return k.keyword() == keyword; });
    if (!known) keywords.emplace_back(keyword);
}

}  // namespace

RulePlan::RulePlan(const ConversionSettings& settings) : settings_(settings) {
    switch (settings.characteristic) {
        case Characteristic::Morale:
            changed_.emplace_back(ValueKind::Morale);
            break;
        case Characteristic::Cost:
            changed_.emplace_back(ValueKind::Cost);
            changed_.emplace_back(ValueKind::CustomBattleCost);
            break;
        case Characteristic::RecruitmentTurns:
            changed_.emplace_back(ValueKind::RecruitmentTurns);
            break;
        case Characteristic::Field:
            changed_.emplace_back(settings.field);
            computesWithoutLine_ = false;
            AddKeyword(keywords_, settings.field.keyword);
            break;
    }
    ranges_.reserve(settings.statRanges.size());
    for (const StatRange& range : settings.statRanges) {
        ranges_.emplace_back(range.stat);
        AddKeyword(keywords_, range.stat.keyword);
    }
    if (settings.useClassFilter) AddKeyword(keywords_, classKeyword_.keyword());
    if (settings.useAttributeFilter) AddKeyword(keywords_, attributesKeyword_.keyword());
}

}  // namespace unitbatch
