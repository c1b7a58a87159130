/*
 * Counts, stat by stat, the units whose new values a run would write outside the game's limits,
 * and keeps the first such unit for the one Limit finding per stat that Findings reports. Add
 * caches the last limit it looked up, so consecutive records of one value reuse it.
 */
#include "check/limit_summary.h"

#include "units/line_fields.h"
#include "units/stat_limits.h"

namespace unitbatch {

void LimitSummary::Add(const ChangeRecord& change) {
    if (!lastKnown_ || change.kind != lastKind_ || change.field != lastField_) {
        lastKind_ = change.kind;
        lastField_ = change.field;
        // FindLimit runs only when the kind or field pointer differs from the last record's; equal
        // fields behind different pointers are looked up again.
        lastLimit_ = FindLimit(change.kind, change.field);
        lastKnown_ = true;
    }
    const StatLimit* limit = lastLimit_;
    if (limit == nullptr || WithinLimit(*limit, change.after, change.general)) return;
    Stat* stat = nullptr;
    for (Stat& known : stats_) {
        // A record without a field matches any stat of its kind, and the last match wins.
        if (known.kind == change.kind &&
            (change.field == nullptr || known.field == *change.field)) {
            stat = &known;
        }
    }
    if (stat == nullptr) {
        stat = &stats_.emplace_back();
        stat->kind = change.kind;
        if (change.field != nullptr) stat->field = *change.field;
        stat->limit = limit;
        stat->firstName = UnitName(change.typeLine);
        stat->firstLine = change.unitLine;
        stat->firstValue = change.after;
        stat->firstGeneral = change.general;
        stat->rebalanced = change.rebalanced;
    }
    // `units == 0` catches the first unit even when its unitLine equals the initial lastUnit of 0;
    // a unit counts once while its records follow one another.
    if (stat->units == 0 || stat->lastUnit != change.unitLine) {
        ++stat->units;
        stat->lastUnit = change.unitLine;
    }
}

std::vector<Finding> LimitSummary::Findings() const {
    std::vector<Finding> findings;
    for (const Stat& stat : stats_) {
        Finding& finding = findings.emplace_back();
        finding.kind = FindingKind::Limit;
        finding.line = stat.firstLine;
        finding.unit = {stat.firstName, stat.firstLine};
        finding.value = stat.kind;
        finding.field = stat.kind == ValueKind::Field ? &stat.field : nullptr;
        finding.number = stat.firstValue;
        finding.limit = stat.limit;
        finding.general = stat.firstGeneral;
        finding.afterChange = true;
        finding.rebalanced = stat.rebalanced;
        finding.units = stat.units;
    }
    return findings;
}

}  // namespace unitbatch
