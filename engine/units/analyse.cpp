#include "units/analyse.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/value_arithmetic.h"
#include "units/field_readers.h"
#include "units/field_rewriters.h"
#include "units/integer_text.h"
#include "units/line_kinds.h"
#include "units/unit_filter.h"

namespace unitbatch {
namespace {

constexpr std::string_view kRebalanceLogSuffix = " (rebalance_statblock)";

// One value that the change stage changes: the lines that hold it, how it is
// read from one and written back, and the words of its log line.
struct Field {
    bool (*holds)(std::string_view) noexcept;
    std::int32_t (*read)(std::string_view);
    void (*rewrite)(std::string&, std::string_view);
    std::string_view logText;
};

bool HoldsCustomBattleCost(std::string_view line) noexcept {
    return IsCostLine(line) && HasCustomBattleCost(line);
}

constexpr Field kMoraleFields[] = {
    {IsMoraleLine, ReadMorale, RewriteMoraleLine, ":      боевой дух установлен:= "}};
// Cost lines hold the campaign cost and, from six fields on, the custom-battle
// cost; for each line the campaign cost comes first.
constexpr Field kCostFields[] = {
    {IsCostLine, ReadCost, RewriteCost, ":      цена установлена:= "},
    {HoldsCustomBattleCost, ReadCustomBattleCost, RewriteCustomBattleCost,
     ":      цена в пользовательской битве установлена:= "}};
constexpr Field kRecruitmentTurnsFields[] = {{IsCostLine, ReadRecruitmentTurns,
                                              RewriteRecruitmentTurns,
                                              ":      скорость найма установлена:= "}};
constexpr std::size_t kMaxFields = 2;

// The values a characteristic changes; none for an index outside the list.
std::span<const Field> FieldsOf(Characteristic characteristic) noexcept {
    switch (characteristic) {
        case Characteristic::Morale:
            return kMoraleFields;
        case Characteristic::Cost:
            return kCostFields;
        case Characteristic::RecruitmentTurns:
            return kRecruitmentTurnsFields;
    }
    return {};
}

// The change of one stretch of the unit's lines, [from, to): for each value,
// whether a line holds it and what it becomes.
struct StretchChange {
    StretchChange(std::span<const Field> changed, std::size_t first, std::size_t end,
                  std::string_view suffix) noexcept
        : fields(changed), from(first), to(end), logSuffix(suffix) {}

    std::span<const Field> fields;
    std::size_t from;
    std::size_t to;
    std::string_view logSuffix;
    bool found[kMaxFields] = {};
    std::string newValue[kMaxFields];  // written as a number; empty when not computed
};

// Reads every value of every line of the stretch, line by line and, within a
// line, value by value; the last line wins for each. Then computes each
// value's new one; the first value from `v` even when no line holds it, when
// `always`.
void ComputeStretch(const UnitLines& unit, StretchChange& change, std::int32_t v, bool always,
                    const ConversionSettings& settings) {
    std::int32_t values[kMaxFields] = {v, v};
    for (std::size_t i = change.from; i < change.to; ++i) {
        const std::string_view line = unit.lines[i];
        for (std::size_t f = 0; f < change.fields.size(); ++f) {
            const Field& field = change.fields[f];
            if (!field.holds(line)) continue;
            values[f] = AtLine(unit, i, [&] { return field.read(line); });
            change.found[f] = true;
        }
    }
    for (std::size_t f = 0; f < change.fields.size(); ++f) {
        if (!change.found[f] && !(always && f == 0)) continue;
        // The unit's type line stands for the unit in a division error.
        const std::int32_t result = AtLine(unit, 0, [&] { return NewValue(values[f], settings); });
        change.newValue[f] = WriteInteger(result);
    }
}

// Rewrites every line of the stretch that holds a value that was found, all
// its values in place, and logs each value rewritten.
void ApplyStretch(const UnitLines& unit, const StretchChange& change, RunObserver& observer,
                  LineEdits& edits) {
    for (std::size_t i = change.from; i < change.to; ++i) {
        const std::string_view line = unit.lines[i];
        bool holds[kMaxFields] = {};
        bool any = false;
        for (std::size_t f = 0; f < change.fields.size(); ++f) {
            holds[f] = change.found[f] && change.fields[f].holds(line);
            any = any || holds[f];
        }
        if (!any) continue;
        std::string& text = edits.Add(i);
        text.assign(line);
        for (std::size_t f = 0; f < change.fields.size(); ++f) {
            if (holds[f]) change.fields[f].rewrite(text, change.newValue[f]);
        }
        for (std::size_t f = 0; f < change.fields.size(); ++f) {
            if (!holds[f]) continue;
            observer.AddLogLine(edits.LogLine(
                unit.lines[0], {change.fields[f].logText, change.newValue[f], change.logSuffix}));
        }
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

bool Analyse(const UnitLines& unit, const ConversionSettings& settings, RunObserver& observer,
             LineEdits& edits) {
    edits.Clear();
    const FilterResult filter = FilterUnit(unit, settings);
    if (!filter.selected) return false;

    const std::span<const Field> fields = FieldsOf(settings.characteristic);
    StretchChange block(fields, 0, unit.tailFrom, {});
    ComputeStretch(unit, block, filter.workValue, true, settings);
    StretchChange rebalanced(fields, unit.lines.size(), unit.lines.size(), kRebalanceLogSuffix);
    if (settings.changeRebalancedStats) {
        rebalanced.from = RebalancedStatsFrom(unit);
        ComputeStretch(unit, rebalanced, 0, false, settings);
    }
    ApplyStretch(unit, block, observer, edits);
    ApplyStretch(unit, rebalanced, observer, edits);
    return true;
}

bool Analyse(std::span<const std::string_view> lines, const ConversionSettings& settings,
             RunObserver& observer, LineEdits& edits) {
    return Analyse(UnitLines(lines), settings, observer, edits);
}

bool Analyse(UnitBlock& block, const ConversionSettings& settings, RunObserver& observer,
             std::size_t tailFrom) {
    const std::vector<std::string_view> lines(block.begin(), block.end());
    LineEdits edits;
    const bool selected =
        Analyse(UnitLines(lines, std::min(tailFrom, lines.size()), {}), settings, observer, edits);
    for (std::size_t i = 0; i < edits.size(); ++i) block[edits[i].index] = edits[i].text;
    return selected;
}

}  // namespace unitbatch
