/*
 * Prepares one rule for a run: the line kinds it reads, as one bit per kind; the keywords it reads
 * beyond those; the values its change rewrites; and each value's game limit. The constructor fills
 * these in one pass. It finds limits only after changed_ is filled, and decides the attributes
 * keyword only after the limits are known.
 */
#include "units/rule_plan.h"

#include <algorithm>

#include "units/stat_limits.h"

namespace unitbatch {
namespace {

// Each kind takes the bit at its enum value, so the set works only for kinds numbered below 32.
constexpr unsigned Bit(UnitLineKind kind) noexcept { return 1u << static_cast<unsigned>(kind); }

// The kind of the lines of a keyword that keeps its prefix rule; Other for
// the others.
UnitLineKind KindOfKeyword(std::string_view keyword) noexcept {
    if (keyword == kCategoryKeyword) return UnitLineKind::Category;
    if (keyword == kMoraleKeyword) return UnitLineKind::Morale;
    if (keyword == kCostKeyword) return UnitLineKind::Cost;
    return UnitLineKind::Other;
}

// Adds the keyword of a field's lines to `keywords` unless the lines are of a
// kind of their own, or it is there already.
void AddKeyword(std::vector<LineKeyword>& keywords, const std::string& keyword) {
    if (LineKeyword::IsPrefixKeyword(keyword)) return;
    const bool known = std::any_of(keywords.begin(), keywords.end(),
                                   [&](const LineKeyword& k) { return k.keyword() == keyword; });
    if (!known) keywords.emplace_back(keyword);
}

}  // namespace

RulePlan::RulePlan(const ConversionSettings& settings, bool clamp)
    : settings_(settings), clamp_(clamp) {
    // Ownership, rebalance and keyword lines are read by every rule; category, morale and cost
    // lines only when a filter or the change uses them.
    kindsRead_ =
        Bit(UnitLineKind::Ownership) | Bit(UnitLineKind::Rebalance) | Bit(UnitLineKind::Keyword);
    if (settings.useCategoryFilter) kindsRead_ |= Bit(UnitLineKind::Category);
    if (settings.useMoraleRange || settings.characteristic == Characteristic::Morale) {
        kindsRead_ |= Bit(UnitLineKind::Morale);
    }
    // A turns range or a turns change marks Cost too, the same kind as the cost values.
    if (settings.useCostRange || settings.useTurnsRange ||
        settings.characteristic == Characteristic::Cost ||
        settings.characteristic == Characteristic::RecruitmentTurns) {
        kindsRead_ |= Bit(UnitLineKind::Cost);
    }
    if (settings.characteristic == Characteristic::Field) {
        // A field on a category, morale or cost line marks that kind; any other field marks Other.
        kindsRead_ |= Bit(KindOfKeyword(settings.field.keyword));
    }
    for (const StatRange& range : settings.statRanges) {
        kindsRead_ |= Bit(KindOfKeyword(range.stat.keyword));
    }
    switch (settings.characteristic) {
        case Characteristic::Morale:
            changed_.emplace_back(ValueKind::Morale);
            break;
        case Characteristic::Cost:
            changed_.emplace_back(ValueKind::Cost);
            // Cost yields two values, campaign then custom battle, so changed_ and limits_ get two
            // entries here.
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
    // A general's unit has limits of its own: its attributes tell.
    for (const ValueSpec& value : changed_) {
        // limits_ stays index-aligned with changed_, with null where a value has no limit; a
        // change of soldier field 2 finds a limit with a general's cap and so sets needsGeneral_.
        const StatLimit* limit = FindLimit(value.kind(), value.field());
        limits_.push_back(limit);
        if (limit != nullptr && limit->highestForGeneral) needsGeneral_ = true;
    }
    // Must follow the limits loop, because needsGeneral_ is only known once it has run.
    if (settings.useAttributeFilter || needsGeneral_) {
        AddKeyword(keywords_, attributesKeyword_.keyword());
    }
}

}  // namespace unitbatch
