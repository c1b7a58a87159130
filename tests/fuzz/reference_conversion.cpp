#include "reference_conversion.h"

#include <algorithm>

#include "reference_arithmetic.h"
#include "reference_fields.h"
#include "reference_filter.h"
#include "reference_limits.h"
#include "reference_lines.h"
#include "reference_values.h"

namespace unitbatch::fuzz {
namespace {

// Lines [from, to) of a unit whose values one change computes: its block, or
// the rebalanced stats of its tail.
struct Stretch {
    std::size_t from = 0;
    std::size_t to = 0;
    bool rebalanced = false;
    std::vector<bool> found;
    std::vector<std::int32_t> newValue;
    std::vector<bool> clamped;  // newValue is the limit the computed value was cut to
};

// The lines after the complete block `b` up to the next unit block: its tail,
// when the run takes rebalanced stats.
std::pair<std::size_t, std::size_t> TailOf(const std::vector<ReferenceSpan>& spans, std::size_t b) {
    const std::size_t first = spans[b].first + spans[b].count;
    std::size_t end = first;
    for (std::size_t i = b + 1; i < spans.size() && !spans[i].isBlock; ++i) {
        end = spans[i].first + spans[i].count;
    }
    return {first, end};
}

// The line after the first rebalance_statblock line of [first, end); none
// without one.
std::optional<std::size_t> RebalancedStatsFrom(const std::vector<ReferenceLine>& lines,
                                               std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
        if (HasKeyword(lines[i].text, "rebalance_statblock")) return i + 1;
    }
    return std::nullopt;
}

// Where the report keeps a value.
ReferenceRecordValue& Slot(ReferenceStatValues& values, const ReferenceValue& value,
                           const std::vector<StatField>& fields) {
    switch (value.kind) {
        case ReferenceValue::Kind::Morale:
            return values.morale;
        case ReferenceValue::Kind::Turns:
            return values.turns;
        case ReferenceValue::Kind::Cost:
            return values.cost;
        case ReferenceValue::Kind::CustomBattleCost:
            return values.customBattleCost;
        case ReferenceValue::Kind::Field:
            break;
    }
    const auto at = std::find(fields.begin(), fields.end(), value.field);
    return values.fields[static_cast<std::size_t>(at - fields.begin())];
}

// The report's values as lines [from, to) hold them: for each, the last line
// that holds it.
ReferenceStatValues RecordValues(const std::vector<ReferenceLine>& lines, std::size_t from,
                                 std::size_t to, const std::vector<StatField>& fields) {
    using enum ReferenceValue::Kind;
    std::vector<ReferenceValue> followed = {
        {Morale, {}}, {Turns, {}}, {Cost, {}}, {CustomBattleCost, {}}};
    for (const StatField& field : fields) followed.push_back({Field, field});
    ReferenceStatValues record;
    record.fields.resize(fields.size());
    for (const ReferenceValue& value : followed) {
        ReferenceRecordValue& slot = Slot(record, value, fields);
        for (std::size_t i = from; i < to; ++i) {
            if (value.Holds(lines[i].text)) slot.before = value.TryRead(lines[i].text);
        }
    }
    return record;
}

// Reads every value of the stretch, line by line and within a line value by
// value, the last line that holds a value giving it, then computes the new
// ones, with `clamp` cut to the value's limit. The seed's characteristics
// compute their first value from `workValue` even without a line that holds
// it (`always`); a field does not.
void Compute(const std::vector<std::string>& lines, const std::vector<ReferenceValue>& values,
             const ConversionSettings& s, std::size_t typeLine, std::int32_t workValue, bool always,
             bool clamp, bool generalUnit, Stretch& stretch) {
    std::vector<std::int32_t> read(values.size(), workValue);
    stretch.found.assign(values.size(), false);
    stretch.newValue.assign(values.size(), 0);
    stretch.clamped.assign(values.size(), false);
    for (std::size_t i = stretch.from; i < stretch.to; ++i) {
        for (std::size_t f = 0; f < values.size(); ++f) {
            if (!values[f].Holds(lines[i])) continue;
            read[f] = values[f].Read(lines[i], i);
            stretch.found[f] = true;
        }
    }
    for (std::size_t f = 0; f < values.size(); ++f) {
        if (!stretch.found[f] && !(always && f == 0)) continue;
        const auto value = ReferenceNewValue(read[f], s);
        if (!value) {
            if (read[f] == 0) {
                throw ReferenceFailure{ConversionError::Kind::InvalidOperation,
                                       "Invalid floating point operation", typeLine};
            }
            throw ReferenceFailure{ConversionError::Kind::DivisionByZero,
                                   "Floating point division by zero", typeLine};
        }
        stretch.newValue[f] = *value;
        if (!clamp) continue;
        if (const auto limit = LimitOf(values[f], generalUnit)) {
            stretch.newValue[f] = std::clamp(*value, limit->lowest, limit->highest);
            stretch.clamped[f] = stretch.newValue[f] != *value;
        }
    }
}

// What one rule rewrites and tells: the lines as the rules so far left them
// (rewritten in place), the output's lines, the events and the unit's record.
struct Rewriting {
    std::vector<std::string>& current;
    std::vector<std::string>& out;
    std::vector<std::string>& events;
    const std::vector<StatField>& reportFields;
    bool keepLayout;
};

// Rewrites the stretch's lines that hold a value found, and notes each
// rewritten number in the log and the unit's record.
void Apply(const std::vector<ReferenceValue>& values, const Stretch& stretch,
           const std::string& typeLine, Rewriting& w, ReferenceStatValues& record) {
    for (std::size_t i = stretch.from; i < stretch.to; ++i) {
        const std::string before = w.current[i];
        for (std::size_t f = 0; f < values.size(); ++f) {
            if (!stretch.found[f] || !values[f].Holds(before)) continue;
            const std::int32_t value = stretch.newValue[f];
            w.current[i] = values[f].Rewritten(w.current[i], value, w.keepLayout);
            w.out[i] = w.current[i];
            std::string log = "log:" + typeLine + values[f].LogMiddle() + DecimalText(value);
            if (stretch.rebalanced) log += " (rebalance_statblock)";
            if (stretch.clamped[f]) log += " (ограничено: " + DecimalText(value) + ")";
            w.events.push_back(log);
            Slot(record, values[f], w.reportFields).after = value;
        }
    }
}

std::string_view EndBytes(ReferenceEnd end) {
    switch (end) {
        case ReferenceEnd::CrLf:
            return "\r\n";
        case ReferenceEnd::Lf:
            return "\n";
        case ReferenceEnd::None:
            break;
    }
    return {};
}

}  // namespace

std::vector<StatField> ReportFields(const std::vector<ConversionSettings>& rules) {
    std::vector<StatField> fields;
    for (const ConversionSettings& rule : rules) {
        if (rule.characteristic != Characteristic::Field) continue;
        if (std::find(fields.begin(), fields.end(), rule.field) == fields.end()) {
            fields.push_back(rule.field);
        }
    }
    return fields;
}

ReferenceOutcome ReferenceConversion(const FuzzInput& input) {
    const std::vector<ConversionSettings>& rules = input.rules;
    const bool keepLayout = input.keepLayout;
    std::vector<ReferenceLine> lines = ReferenceLines(input.file, keepLayout);
    const std::vector<ReferenceSpan> spans = ReferenceSpans(lines);
    std::vector<std::string> out;
    for (const ReferenceLine& line : lines) out.push_back(line.text);
    // The analysis reads a block's ownership line trimmed; unless the layout
    // is kept, it is written so too.
    for (const ReferenceSpan& span : spans) {
        if (!span.isBlock || !span.complete) continue;
        std::string& ownership = lines[span.first + span.count - 1].text;
        ownership = ReferenceTrim(ownership);
        if (!keepLayout) out[span.first + span.count - 1] = ownership;
    }
    // The lines as the analysis reads them, as the rules so far left them.
    std::vector<std::string> current;
    for (const ReferenceLine& line : lines) current.push_back(line.text);
    const bool takesTails =
        std::any_of(rules.begin(), rules.end(),
                    [](const ConversionSettings& s) { return s.changeRebalancedStats; });
    const std::vector<StatField> reportFields = ReportFields(rules);

    ReferenceOutcome outcome;
    Rewriting rewriting{current, out, outcome.events, reportFields, keepLayout};
    try {
        for (std::size_t b = 0; b < spans.size(); ++b) {
            const ReferenceSpan& span = spans[b];
            if (!span.isBlock) continue;
            const std::size_t end = span.first + span.count;
            const std::string& typeLine = lines[span.first].text;
            outcome.events.push_back("status:Анализ юнита: \"" + typeLine + "\"");
            ReferenceUnit& unit = outcome.units.emplace_back();
            unit.typeLineNumber = span.first + 1;
            unit.name = NameOf(typeLine);
            for (std::size_t i = span.first + 1; i < end; ++i) {
                if (HasKeyword(lines[i].text, "category")) {
                    unit.category = CategoryOf(lines[i].text);
                }
                if (!HasKeyword(lines[i].text, "ownership")) continue;
                for (const std::string& entry : OwnershipEntriesOf(lines[i].text)) {
                    if (entry.empty()) continue;
                    if (!unit.ownership.empty()) unit.ownership += ' ';
                    unit.ownership += entry;
                }
            }
            unit.selectedByRule.assign(rules.size(), false);
            unit.values = RecordValues(lines, span.first + 1, end, reportFields);
            if (!span.complete) continue;
            Stretch rebalanced{end, end, true, {}, {}, {}};
            if (takesTails) {
                const auto [tailFrom, tailEnd] = TailOf(spans, b);
                if (const auto from = RebalancedStatsFrom(lines, tailFrom, tailEnd)) {
                    rebalanced.from = *from;
                    rebalanced.to = tailEnd;
                    unit.hasRebalancedStats = true;
                    unit.rebalanced = RecordValues(lines, *from, tailEnd, reportFields);
                }
            }
            const bool generalUnit = IsGeneralUnit(lines, span.first, end);
            for (std::size_t r = 0; r < rules.size(); ++r) {
                const ConversionSettings& s = rules[r];
                const ReferenceSelection selection = ReferenceFilter(current, span.first, end, s);
                unit.selectedByRule[r] = selection.selected;
                if (!selection.selected) continue;
                unit.selected = true;
                const std::vector<ReferenceValue> values = ChangedValues(s);
                Stretch block{span.first, end, false, {}, {}, {}};
                Stretch ownRebalanced{rebalanced.from, rebalanced.from, true, {}, {}, {}};
                if (s.changeRebalancedStats) ownRebalanced.to = rebalanced.to;
                Compute(current, values, s, span.first, selection.workValue,
                        s.characteristic != Characteristic::Field, input.clamp, generalUnit, block);
                Compute(current, values, s, span.first, 0, false, input.clamp, generalUnit,
                        ownRebalanced);
                Apply(values, block, typeLine, rewriting, unit.values);
                Apply(values, ownRebalanced, typeLine, rewriting, unit.rebalanced);
            }
        }
    } catch (const ReferenceFailure& failure) {
        outcome.error = ReferenceError{failure.kind, failure.message, failure.line + 1,
                                       lines[failure.line].text};
        return outcome;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        outcome.output += out[i];
        outcome.output += keepLayout ? EndBytes(lines[i].end) : "\r\n";
    }
    outcome.findings = ReferenceFindings(input.file, lines, spans, keepLayout, takesTails);
    return outcome;
}

}  // namespace unitbatch::fuzz
