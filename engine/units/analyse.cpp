#include "units/analyse.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/value_arithmetic.h"
#include "units/field_readers.h"
#include "units/general_unit.h"
#include "units/integer_text.h"
#include "units/line_fields.h"
#include "units/line_kinds.h"
#include "units/stat_limits.h"
#include "units/text_ops.h"
#include "units/unit_filter.h"

namespace unitbatch {
namespace {

// A rule changes at most two values of a line (the two costs).
constexpr std::size_t kMaxValues = 2;

// Whether the unit is a general's, asked only where a value's limit depends
// on it, and found out once: for most units and values it never is (a
// unit's attributes read for every unit made a soldiers run 4 % slower,
// callgrind, 8 MiB).
class GeneralUnit {
  public:
    explicit GeneralUnit(std::span<const std::string_view> block) : block_(block) {}
    // Whether it matters, for `value` under `limit`, that the unit is a
    // general's, and if so whether it is.
    bool For(const StatLimit& limit, std::int32_t value) {
        // Above the general's highest, even above everyone's, it decides
        // where the value is cut to.
        if (!limit.highestForGeneral || value <= *limit.highestForGeneral) return false;
        if (!known_) {
            general_ = IsGeneralUnit(block_);
            known_ = true;
        }
        return general_;
    }

  private:
    std::span<const std::string_view> block_;
    bool known_ = false;
    bool general_ = false;
};

// The change of one stretch of the unit's lines, [from, to): for each value,
// whether a line holds it and what it becomes, and where in
// UnitChanges::holdings its lines' numbers are.
struct StretchChange {
    std::size_t from = 0;
    std::size_t to = 0;
    bool rebalanced = false;
    bool found[kMaxValues] = {};
    std::int32_t newValue[kMaxValues] = {};
    bool clamped[kMaxValues] = {};    // newValue is a limit the computed value was cut to
    IntegerText newText[kMaxValues];  // newValue written as a number
    std::size_t holdingsFrom = 0;
    std::size_t holdingsTo = 0;
};

// Reads every value of every line of the stretch, line by line and, within a
// line, value by value, noting each number read; the last line wins for each.
// Then computes each value's new one; the first value from `v` even when no
// line holds it, when `always`.
void ComputeStretch(const UnitLines& unit, const RulePlan& plan, StretchChange& change,
                    std::int32_t v, bool always, GeneralUnit& general, UnitChanges& changes) {
    const std::vector<ValueSpec>& values = plan.changed();
    std::int32_t read[kMaxValues] = {v, v};
    change.holdingsFrom = changes.holdings.size();
    for (std::size_t i = change.from; i < change.to; ++i) {
        const std::string_view line = unit.lines[i];
        for (std::size_t f = 0; f < values.size(); ++f) {
            const std::optional<std::string_view> text = values[f].Find(line);
            if (!text) continue;
            read[f] = AtLine(unit, i, [&] { return ReadField(*text); });
            change.found[f] = true;
            changes.holdings.push_back({i, f, read[f]});
        }
    }
    change.holdingsTo = changes.holdings.size();
    for (std::size_t f = 0; f < values.size(); ++f) {
        if (!change.found[f] && !(always && f == 0)) continue;
        // The unit's type line stands for the unit in a division error.
        change.newValue[f] = AtLine(unit, 0, [&] { return NewValue(read[f], plan.settings()); });
        if (plan.clamps()) {
            if (const StatLimit* limit = plan.limit(f)) {
                const std::int32_t kept = ClampToLimit(*limit, change.newValue[f],
                                                       general.For(*limit, change.newValue[f]));
                change.clamped[f] = kept != change.newValue[f];
                change.newValue[f] = kept;
            }
        }
        change.newText[f] = IntegerText(change.newValue[f]);
    }
}

// Rewrites every line of the stretch that holds a value, all its values in
// place, and records each value rewritten.
void ApplyStretch(const UnitLines& unit, const RulePlan& plan, const StretchChange& change,
                  bool keepLayout, GeneralUnit& general, UnitChanges& changes) {
    const std::vector<ValueSpec>& values = plan.changed();
    std::string* text = nullptr;
    std::size_t line = 0;
    for (std::size_t h = change.holdingsFrom; h < change.holdingsTo; ++h) {
        const UnitChanges::Holding holding = changes.holdings[h];
        if (text == nullptr || holding.line != line) {
            line = holding.line;
            text = &changes.edits.Add(line);
            text->assign(unit.lines[line]);
        }
        const ValueSpec& value = values[holding.value];
        ChangeRecord& record = changes.records.emplace_back();
        record.unitLine = unit.numbers.empty() ? 0 : unit.numbers[0];
        record.typeLine = unit.lines[0];
        record.kind = value.kind();
        record.field = value.field();
        record.line = line < unit.numbers.size() ? unit.numbers[line] : 0;
        record.index = line;
        record.before = holding.number;
        record.after = change.newValue[holding.value];
        record.rebalanced = change.rebalanced;
        record.clamped = change.clamped[holding.value];
        if (plan.needsGeneral()) {
            if (const StatLimit* limit = plan.limit(holding.value)) {
                record.general = general.For(*limit, record.after);
            }
        }
        value.Rewrite(*text, change.newText[holding.value].View(), keepLayout);
    }
}

// The first line after the tail's first rebalance_statblock line; none
// (lines.size()) without one.
std::size_t RebalancedStatsFrom(const UnitLines& unit) noexcept {
    const auto begin = unit.lines.begin() + static_cast<std::ptrdiff_t>(unit.tailFrom);
    const auto marker = std::find_if(begin, unit.lines.end(), IsRebalanceLine);
    return marker == unit.lines.end() ? unit.lines.size()
                                      : static_cast<std::size_t>(marker - unit.lines.begin()) + 1;
}

}  // namespace

bool Analyse(const UnitLines& unit, const RulePlan& plan, bool keepLayout, UnitChanges& changes) {
    changes.edits.Clear();
    changes.records.clear();
    changes.holdings.clear();
    const FilterResult filter = FilterUnit(unit, plan);
    if (!filter.selected) return false;

    GeneralUnit general(unit.Block());
    StretchChange block;
    block.to = unit.tailFrom;
    ComputeStretch(unit, plan, block, filter.workValue, plan.computesWithoutLine(), general,
                   changes);
    StretchChange rebalanced;
    rebalanced.from = rebalanced.to = unit.lines.size();
    rebalanced.rebalanced = true;
    if (plan.settings().changeRebalancedStats) {
        rebalanced.from = RebalancedStatsFrom(unit);
        ComputeStretch(unit, plan, rebalanced, 0, false, general, changes);
    }
    ApplyStretch(unit, plan, block, keepLayout, general, changes);
    ApplyStretch(unit, plan, rebalanced, keepLayout, general, changes);
    return true;
}

bool Analyse(UnitBlock& block, const ConversionSettings& settings,
             std::vector<ChangeRecord>* records, std::size_t tailFrom) {
    const std::vector<std::string_view> lines(block.begin(), block.end());
    const RulePlan plan(settings);
    UnitChanges changes;
    const bool selected =
        Analyse(UnitLines(lines, std::min(tailFrom, lines.size()), {}), plan, false, changes);
    // The records' type lines point into the block's first line, which is
    // never rewritten; their fields into the plan, which goes.
    if (records != nullptr) {
        *records = changes.records;
        for (ChangeRecord& record : *records) {
            if (record.field != nullptr) record.field = &settings.field;
        }
    }
    for (std::size_t i = 0; i < changes.edits.size(); ++i) {
        block[changes.edits[i].index] = changes.edits[i].text;
    }
    return selected;
}

}  // namespace unitbatch
