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

// What the change stage changes for each characteristic: the values its
// lines hold (numbered from 0), which lines hold each, how a value is read
// from one and written back, and the words of its log line. The values of one
// line are read and written in their order.
struct MoraleValues {
    static constexpr std::size_t kCount = 1;
    static bool Holds(std::size_t, std::string_view line) noexcept { return IsMoraleLine(line); }
    static std::int32_t Read(std::size_t, std::string_view line) { return ReadMorale(line); }
    static void Rewrite(std::size_t, std::string& line, std::string_view value) {
        RewriteMoraleLine(line, value);
    }
    static constexpr std::string_view kLogText[] = {":      боевой дух установлен:= "};
};

// Cost lines hold the campaign cost and, from six fields on, the custom-battle
// cost.
struct CostValues {
    static constexpr std::size_t kCount = 2;
    static bool Holds(std::size_t value, std::string_view line) noexcept {
        return IsCostLine(line) && (value == 0 || HasCustomBattleCost(line));
    }
    static std::int32_t Read(std::size_t value, std::string_view line) {
        return value == 0 ? ReadCost(line) : ReadCustomBattleCost(line);
    }
    static void Rewrite(std::size_t value, std::string& line, std::string_view text) {
        if (value == 0) {
            RewriteCost(line, text);
        } else {
            RewriteCustomBattleCost(line, text);
        }
    }
    static constexpr std::string_view kLogText[] = {
        ":      цена установлена:= ", ":      цена в пользовательской битве установлена:= "};
};

struct RecruitmentTurnsValues {
    static constexpr std::size_t kCount = 1;
    static bool Holds(std::size_t, std::string_view line) noexcept { return IsCostLine(line); }
    static std::int32_t Read(std::size_t, std::string_view line) {
        return ReadRecruitmentTurns(line);
    }
    static void Rewrite(std::size_t, std::string& line, std::string_view value) {
        RewriteRecruitmentTurns(line, value);
    }
    static constexpr std::string_view kLogText[] = {":      скорость найма установлена:= "};
};

// The change of one stretch of the unit's lines, [from, to): for each value,
// whether a line holds it and what it becomes.
template <class Values>
struct StretchChange {
    std::size_t from = 0;
    std::size_t to = 0;
    std::string_view logSuffix;
    bool found[Values::kCount] = {};
    std::string newValue[Values::kCount];  // written as a number; empty when not computed
};

// Reads every value of every line of the stretch, line by line and, within a
// line, value by value; the last line wins for each. Then computes each
// value's new one; the first value from `v` even when no line holds it, when
// `always`.
template <class Values>
void ComputeStretch(const UnitLines& unit, StretchChange<Values>& change, std::int32_t v,
                    bool always, const ConversionSettings& settings) {
    std::int32_t values[Values::kCount];
    for (std::int32_t& value : values) value = v;
    for (std::size_t i = change.from; i < change.to; ++i) {
        const std::string_view line = unit.lines[i];
        for (std::size_t f = 0; f < Values::kCount; ++f) {
            if (!Values::Holds(f, line)) continue;
            values[f] = AtLine(unit, i, [&] { return Values::Read(f, line); });
            change.found[f] = true;
        }
    }
    for (std::size_t f = 0; f < Values::kCount; ++f) {
        if (!change.found[f] && !(always && f == 0)) continue;
        // The unit's type line stands for the unit in a division error.
        const std::int32_t result = AtLine(unit, 0, [&] { return NewValue(values[f], settings); });
        change.newValue[f] = WriteInteger(result);
    }
}

// Rewrites every line of the stretch that holds a value that was found, all
// its values in place, and logs each value rewritten.
template <class Values>
void ApplyStretch(const UnitLines& unit, const StretchChange<Values>& change, RunObserver& observer,
                  LineEdits& edits) {
    for (std::size_t i = change.from; i < change.to; ++i) {
        const std::string_view line = unit.lines[i];
        bool holds[Values::kCount];
        bool any = false;
        for (std::size_t f = 0; f < Values::kCount; ++f) {
            holds[f] = change.found[f] && Values::Holds(f, line);
            any = any || holds[f];
        }
        if (!any) continue;
        std::string& text = edits.Add(i);
        text.assign(line);
        for (std::size_t f = 0; f < Values::kCount; ++f) {
            if (holds[f]) Values::Rewrite(f, text, change.newValue[f]);
        }
        for (std::size_t f = 0; f < Values::kCount; ++f) {
            if (!holds[f]) continue;
            observer.AddLogLine(edits.LogLine(
                unit.lines[0], {Values::kLogText[f], change.newValue[f], change.logSuffix}));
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

// The change stage of a selected unit: its block, starting from the filter's
// work value `v`, and with rebalanced stats on, the stats after the marker in
// its tail. Every value is read and computed before anything is written.
template <class Values>
void ChangeUnit(const UnitLines& unit, std::int32_t v, const ConversionSettings& settings,
                RunObserver& observer, LineEdits& edits) {
    StretchChange<Values> block;
    block.to = unit.tailFrom;
    ComputeStretch(unit, block, v, true, settings);
    StretchChange<Values> rebalanced;
    rebalanced.from = rebalanced.to = unit.lines.size();
    rebalanced.logSuffix = kRebalanceLogSuffix;
    if (settings.changeRebalancedStats) {
        rebalanced.from = RebalancedStatsFrom(unit);
        ComputeStretch(unit, rebalanced, 0, false, settings);
    }
    ApplyStretch(unit, block, observer, edits);
    ApplyStretch(unit, rebalanced, observer, edits);
}

}  // namespace

bool Analyse(const UnitLines& unit, const ConversionSettings& settings, RunObserver& observer,
             LineEdits& edits) {
    edits.Clear();
    const FilterResult filter = FilterUnit(unit, settings);
    if (!filter.selected) return false;

    // A characteristic index outside the list changes nothing.
    switch (settings.characteristic) {
        case Characteristic::Morale:
            ChangeUnit<MoraleValues>(unit, filter.workValue, settings, observer, edits);
            break;
        case Characteristic::Cost:
            ChangeUnit<CostValues>(unit, filter.workValue, settings, observer, edits);
            break;
        case Characteristic::RecruitmentTurns:
            ChangeUnit<RecruitmentTurnsValues>(unit, filter.workValue, settings, observer, edits);
            break;
    }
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
