#include "reference_conversion.h"

#include "reference_arithmetic.h"
#include "reference_filter.h"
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

std::vector<ReferenceRecordValue> RecordValues(const std::vector<ReferenceLine>& lines,
                                               std::size_t from, std::size_t to,
                                               const std::vector<ReferenceValue>& values) {
    std::vector<ReferenceRecordValue> record(values.size());
    for (std::size_t f = 0; f < values.size(); ++f) {
        for (std::size_t i = from; i < to; ++i) {
            if (values[f].Holds(lines[i].text)) record[f].before = values[f].TryRead(lines[i].text);
        }
    }
    return record;
}

// Reads every value of the stretch, line by line and within a line value by
// value, the last line that holds a value giving it, then computes the new
// ones. The seed's characteristics compute their first value from `workValue`
// even without a line that holds it (`always`); a field does not.
void Compute(const std::vector<ReferenceLine>& lines, const std::vector<ReferenceValue>& values,
             const ConversionSettings& s, std::size_t typeLine, std::int32_t workValue, bool always,
             Stretch& stretch) {
    std::vector<std::int32_t> read(values.size(), workValue);
    stretch.found.assign(values.size(), false);
    stretch.newValue.assign(values.size(), 0);
    for (std::size_t i = stretch.from; i < stretch.to; ++i) {
        for (std::size_t f = 0; f < values.size(); ++f) {
            if (!values[f].Holds(lines[i].text)) continue;
            read[f] = values[f].Read(lines[i].text, i);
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
    }
}

// Rewrites the stretch's lines that hold a value found, into `out`, and notes
// each rewritten number in the log and the unit's record.
void Apply(const std::vector<ReferenceLine>& lines, const std::vector<ReferenceValue>& values,
           const Stretch& stretch, bool keepLayout, const std::string& typeLine,
           std::vector<std::string>& out, std::vector<std::string>& events,
           std::vector<ReferenceRecordValue>& record) {
    for (std::size_t i = stretch.from; i < stretch.to; ++i) {
        for (std::size_t f = 0; f < values.size(); ++f) {
            if (!stretch.found[f] || !values[f].Holds(lines[i].text)) continue;
            out[i] = values[f].Rewritten(out[i], stretch.newValue[f], keepLayout);
            events.push_back("log:" + typeLine + values[f].LogMiddle() +
                             DecimalText(stretch.newValue[f]) +
                             (stretch.rebalanced ? " (rebalance_statblock)" : ""));
            record[f].after = stretch.newValue[f];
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

ReferenceOutcome ReferenceConversion(const FuzzInput& input) {
    const ConversionSettings& s = input.settings;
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
    const std::vector<ReferenceValue> values = ChangedValues(s);
    const bool seedCharacteristic = s.characteristic != Characteristic::Field;

    ReferenceOutcome outcome;
    try {
        for (std::size_t b = 0; b < spans.size(); ++b) {
            const ReferenceSpan& span = spans[b];
            if (!span.isBlock) continue;
            const std::size_t end = span.first + span.count;
            const std::string& typeLine = lines[span.first].text;
            outcome.events.push_back("status:Анализ юнита: \"" + typeLine + "\"");
            ReferenceUnit unit;
            unit.typeLineNumber = span.first + 1;
            unit.name = NameOf(typeLine);
            unit.values = RecordValues(lines, span.first + 1, end, values);
            Stretch block{span.first, end, false, {}, {}};
            Stretch rebalanced{end, end, true, {}, {}};
            if (span.complete && s.changeRebalancedStats) {
                const auto [tailFrom, tailEnd] = TailOf(spans, b);
                if (const auto from = RebalancedStatsFrom(lines, tailFrom, tailEnd)) {
                    rebalanced.from = *from;
                    rebalanced.to = tailEnd;
                    unit.hasRebalancedStats = true;
                    unit.rebalanced = RecordValues(lines, *from, tailEnd, values);
                }
            }
            if (span.complete) {
                const ReferenceSelection selection = ReferenceFilter(lines, span.first, end, s);
                unit.selected = selection.selected;
                if (unit.selected) {
                    Compute(lines, values, s, span.first, selection.workValue, seedCharacteristic,
                            block);
                    Compute(lines, values, s, span.first, 0, false, rebalanced);
                    Apply(lines, values, block, keepLayout, typeLine, out, outcome.events,
                          unit.values);
                    Apply(lines, values, rebalanced, keepLayout, typeLine, out, outcome.events,
                          unit.rebalanced);
                }
            }
            outcome.units.push_back(unit);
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
    return outcome;
}

}  // namespace unitbatch::fuzz
