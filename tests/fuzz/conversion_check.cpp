#include "conversion_check.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "conversion_error.h"
#include "lines/line_reader.h"
#include "lines/line_writer.h"
#include "lines/memory_sink.h"
#include "memory_streams.h"
#include "recording_observer.h"
#include "reference_lines.h"
#include "run/convert_lines.h"
#include "units/unit_report_sink.h"

namespace unitbatch::fuzz {
namespace {

// What the chosen characteristic changes: the keyword of its lines and the
// words of its log lines (for the cost, a second value: the custom-battle
// cost, the sixth field of lines that have one).
struct Changed {
    const char* keyword;
    std::string_view logMiddle;
    std::string_view secondLogMiddle;  // empty: no second value
};

Changed ChangedBy(Characteristic characteristic) {
    switch (characteristic) {
        case Characteristic::Cost:
            return {"stat_cost", ":      цена установлена:= ",
                    ":      цена в пользовательской битве установлена:= "};
        case Characteristic::RecruitmentTurns:
            return {"stat_cost", ":      скорость найма установлена:= ", {}};
        default:
            return {"stat_mental", ":      боевой дух установлен:= ", {}};
    }
}
constexpr std::string_view kInvalidIntegerEnd = "' is not a valid integer value";
constexpr std::string_view kRebalancedLogEnd = " (rebalance_statblock)";

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 32 && c < 127 && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            static const char* digits = "0123456789abcdef";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out + "\"";
}

// Splits the output at CR LF; fails when a line end is anything else.
std::optional<std::vector<std::string>> OutputLines(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find_first_of("\r\n", start);
        if (end == std::string::npos || out.compare(end, 2, "\r\n") != 0) return std::nullopt;
        lines.push_back(out.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A decimal number as the engine writes it: no plus, no leading zeros, no
// "-0", inside the 32-bit range.
std::optional<std::int32_t> CanonicalNumber(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    if (digits[0] == '0' && (digits.size() > 1 || negative)) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The value a rewritten morale line carries, when `out` is `in` rewritten:
// the first 11 bytes, two blanks, the number, and `in` from its first comma.
std::optional<std::int32_t> RewrittenMorale(const std::string& in, const std::string& out) {
    const std::size_t comma = in.find(',');
    if (comma == std::string::npos || comma < 12) return std::nullopt;
    const std::string head = in.substr(0, 11) + "  ";
    const std::string tail = in.substr(comma);
    if (out.size() < head.size() + tail.size()) return std::nullopt;
    if (out.compare(0, head.size(), head) != 0) return std::nullopt;
    if (out.compare(out.size() - tail.size(), tail.size(), tail) != 0) return std::nullopt;
    return CanonicalNumber(
        std::string_view(out).substr(head.size(), out.size() - head.size() - tail.size()));
}

// The bounds of field `n` (from 1) of a cost line, without the bytes 0..32
// around it: the fields are the comma-separated pieces after its first nine
// bytes. The recruitment turns and the cost are read only up to a comma that
// ends them, the custom-battle cost (field 6) up to the next comma or the end
// of the line. None when the line has no such field or the field is blank.
std::optional<std::pair<std::size_t, std::size_t>> CostField(const std::string& line,
                                                             std::size_t n) {
    std::size_t begin = 9;
    for (std::size_t field = 1; field < n; ++field) {
        const std::size_t comma = line.find(',', begin);
        if (comma == std::string::npos) return std::nullopt;
        begin = comma + 1;
    }
    if (begin > line.size()) return std::nullopt;
    std::size_t end = line.find(',', begin);
    if (end == std::string::npos) {
        if (n != 6) return std::nullopt;
        end = line.size();
    }
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (begin < end && blank(line[begin])) ++begin;
    while (end > begin && blank(line[end - 1])) --end;
    if (begin == end) return std::nullopt;
    return std::make_pair(begin, end);
}

// Whether a cost line has a sixth field (five commas after its keyword).
bool HasSixthField(const std::string& line) {
    return std::count(
               line.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(9, line.size())),
               line.end(), ',') >= 5;
}

// The values a rewritten cost line carries, when `out` is `in` with only the
// numbers of the chosen fields replaced, the bytes 0..32 around them and
// every other byte kept: the recruitment turns (field 1), or the cost (field
// 2) and, in a line of six fields or more, the custom-battle cost (field 6).
std::optional<std::vector<std::int32_t>> RewrittenCostLine(const std::string& in,
                                                           const std::string& out, bool cost) {
    std::vector<std::size_t> fields = {cost ? 2u : 1u};
    if (cost && HasSixthField(in)) fields.push_back(6);
    std::vector<std::int32_t> values;
    std::size_t kept = 0;  // bytes of `in` matched so far
    std::size_t at = 0;    // the same place in `out`
    for (const std::size_t n : fields) {
        const auto field = CostField(in, n);
        if (!field) return std::nullopt;
        const std::size_t between = field->first - kept;
        if (out.compare(at, between, in, kept, between) != 0) return std::nullopt;
        at += between;
        std::size_t end = at;
        while (end < out.size() && (out[end] == '-' || ('0' <= out[end] && out[end] <= '9'))) {
            ++end;
        }
        const auto value = CanonicalNumber(std::string_view(out).substr(at, end - at));
        if (!value) return std::nullopt;
        values.push_back(*value);
        at = end;
        kept = field->second;
    }
    if (out.compare(at, std::string::npos, in, kept, std::string::npos) != 0) return std::nullopt;
    return values;
}

std::optional<std::vector<std::int32_t>> RewrittenValues(Characteristic characteristic,
                                                         const std::string& in,
                                                         const std::string& out) {
    switch (characteristic) {
        case Characteristic::Cost:
        case Characteristic::RecruitmentTurns:
            return RewrittenCostLine(in, out, characteristic == Characteristic::Cost);
        default:
            if (const auto value = RewrittenMorale(in, out)) {
                return std::vector<std::int32_t>{*value};
            }
            return std::nullopt;
    }
}

// The lines after a complete block's ownership line up to the next unit: its
// tail, when the run takes rebalanced stats. Returns [first, end).
std::pair<std::size_t, std::size_t> TailOf(const std::vector<ReferenceSpan>& spans,
                                           std::size_t block) {
    const ReferenceSpan& span = spans[block];
    const std::size_t first = span.first + span.count;
    std::size_t end = first;
    for (std::size_t i = block + 1; i < spans.size() && !spans[i].isBlock; ++i) {
        end = spans[i].first + spans[i].count;
    }
    return {first, end};
}

// The first line after the first rebalance_statblock line of [first, end), or
// `end` without one.
std::size_t RebalancedStatsFrom(const std::vector<std::string>& lines, std::size_t first,
                                std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
        if (HasKeyword(lines[i], "rebalance_statblock")) return i + 1;
    }
    return end;
}

// Whether no filter condition is enabled, so that with the master switch on
// no unit may be selected.
bool NoConditionEnabled(const ConversionSettings& s) {
    return !s.useCategoryFilter && !s.useFactionFilter && !s.useMoraleRange && !s.useCostRange &&
           !s.useTurnsRange;
}

bool AnyCompleteBlock(const std::vector<ReferenceSpan>& spans) {
    for (const ReferenceSpan& span : spans) {
        if (span.isBlock && span.complete) return true;
    }
    return false;
}

std::string CheckFailure(const ConversionError& error, const FuzzInput& input,
                         const std::vector<std::string>& lines,
                         const std::vector<ReferenceSpan>& spans) {
    const std::string& message = error.message();  // what() would stop at a byte 0
    const ConversionSettings& s = input.settings;
    switch (error.kind()) {
        case ConversionError::Kind::InvalidInteger: {
            if (message.size() < 1 + kInvalidIntegerEnd.size() || message[0] != '\'' ||
                !message.ends_with(kInvalidIntegerEnd)) {
                return "malformed number message " + Quote(message);
            }
            // The readers trim and lower-case before reading.
            const std::string text =
                message.substr(1, message.size() - 1 - kInvalidIntegerEnd.size());
            if (ReferenceTrim(text) != text) return "number text not trimmed: " + Quote(message);
            for (char c : text) {
                if ('A' <= c && c <= 'Z') return "number text not lower-cased: " + Quote(message);
            }
            // The line it names: a morale or cost line of a whole block, or of
            // the rebalanced stats in its tail, whose text holds the number.
            const auto& where = error.line();
            if (!where || where->number == 0 || where->number > lines.size()) {
                return "number error without its line " + Quote(message);
            }
            const std::size_t at = where->number - 1;
            if (where->text != lines[at]) {
                return "number error names line " + std::to_string(where->number) + " as " +
                       Quote(where->text) + ", it is " + Quote(lines[at]);
            }
            if (!HasKeyword(lines[at], "stat_mental") && !HasKeyword(lines[at], "stat_cost")) {
                return "number error on a line that is no morale or cost line";
            }
            std::string lowered = lines[at];
            for (char& c : lowered) {
                if ('A' <= c && c <= 'Z') c = static_cast<char>(c + 32);
            }
            if (lowered.find(text) == std::string::npos) {
                return "number error text not in its line " + Quote(message);
            }
            for (std::size_t b = 0; b < spans.size(); ++b) {
                const ReferenceSpan& span = spans[b];
                if (!span.isBlock || !span.complete) continue;
                if (at > span.first && at < span.first + span.count) return {};
                if (!s.changeRebalancedStats) continue;
                const auto [first, end] = TailOf(spans, b);
                if (at >= RebalancedStatsFrom(lines, first, end) && at < end) return {};
            }
            return "number error outside any whole block and its rebalanced stats";
        }
        case ConversionError::Kind::DivisionByZero:
        case ConversionError::Kind::InvalidOperation: {
            const bool divisionByZero = error.kind() == ConversionError::Kind::DivisionByZero;
            const char* expected = divisionByZero ? "Floating point division by zero"
                                                  : "Invalid floating point operation";
            if (message != expected) return "wrong division message " + Quote(message);
            // k = whole part + tenths / 10 is zero exactly when the tenths undo the
            // whole part (whole part -1 with tenths 10 as much as 0 with 0).
            const bool zeroDivisor = std::int64_t{s.wholePart} * 10 + s.tenths == 0;
            if (s.changeMode != ChangeMode::Function || s.function != ChangeFunction::Divide ||
                !zeroDivisor || s.characteristic < Characteristic::Morale ||
                s.characteristic > Characteristic::RecruitmentTurns) {
                return "division error although the coefficient is not a zero divisor";
            }
            if (!AnyCompleteBlock(spans)) return "division error without any whole unit block";
            // It names the type line of the unit it stopped at.
            const auto& where = error.line();
            if (!where || where->number == 0 || where->number > lines.size() ||
                where->text != lines[where->number - 1]) {
                return "division error without its unit's type line";
            }
            for (const ReferenceSpan& span : spans) {
                if (span.isBlock && span.complete && span.first == where->number - 1) return {};
            }
            return "division error names a line that starts no whole block";
        }
        case ConversionError::Kind::InputOutput:
            break;
    }
    return "unexpected error " + Quote(message);
}

// How the lines of one stretch of a unit that hold the chosen characteristic
// came out: the log lines their rewrites prove (`changed`) and the most they
// allow (`possible`).
struct StretchOutcome {
    bool held = false;          // some line holds the characteristic
    bool anyDifferent = false;  // some such line changed
    bool allRewritten = true;   // every such line reads as rewritten, alike
    std::size_t changed = 0;
    std::size_t possible = 0;
};

// Checks the lines of [first, end) that hold the chosen characteristic: all
// rewritten alike or none changed, and for a unit that is surely selected
// (`selected`) all rewritten by the rule.
std::string CheckStretch(const FuzzInput& input, const std::vector<std::string>& in,
                         const std::vector<std::string>& out, std::size_t first, std::size_t end,
                         bool selected, StretchOutcome& outcome) {
    const ConversionSettings& s = input.settings;
    std::vector<std::size_t> held;
    for (std::size_t i = first; i < end; ++i) {
        if (HasKeyword(in[i], ChangedBy(s.characteristic).keyword)) held.push_back(i);
    }
    if (held.empty()) return {};
    outcome.held = true;

    // Each value (the cost's second one only in lines of six fields) the same
    // in every line that holds it.
    std::optional<std::int32_t> values[2];
    std::size_t logs = 0;
    for (std::size_t i : held) {
        if (in[i] != out[i]) outcome.anyDifferent = true;
        const auto v = RewrittenValues(s.characteristic, in[i], out[i]);
        if (!v) {
            outcome.allRewritten = false;
            continue;
        }
        logs += v->size();
        for (std::size_t k = 0; k < v->size(); ++k) {
            if (values[k] && *values[k] != (*v)[k]) outcome.allRewritten = false;
            values[k] = (*v)[k];
        }
    }
    const std::string where = " (line " + std::to_string(held.front() + 1) + ")";
    if (outcome.anyDifferent && !outcome.allRewritten) {
        return "lines of one unit changed in different ways" + where;
    }
    if (selected) {
        if (!outcome.allRewritten) return "selected unit's lines not rewritten" + where;
        for (const auto& value : values) {
            if (!value) continue;
            if (s.changeMode == ChangeMode::Absolute && *value != s.absoluteValue) {
                return "absolute value not applied" + where;
            }
            if (s.changeMode == ChangeMode::Double && *value % 2 != 0) {
                return "doubled value is odd" + where;
            }
        }
    }
    if (outcome.anyDifferent) outcome.changed += logs;
    if (outcome.allRewritten) outcome.possible += logs;
    return {};
}

// Checks a complete unit: its block and, with rebalanced stats, the stat lines
// after the first rebalance_statblock line of its tail, which change exactly
// when the block's lines do (the unit is selected), and never with the master
// switch on and no condition enabled.
std::string CheckUnit(const FuzzInput& input, const std::vector<std::string>& in,
                      const std::vector<std::string>& out, const std::vector<ReferenceSpan>& spans,
                      std::size_t b, StretchOutcome& blocks, StretchOutcome& tails) {
    const ConversionSettings& s = input.settings;
    const ReferenceSpan& span = spans[b];
    // Without the filter every unit is selected; with it and no condition
    // enabled, none.
    const bool selected = !s.useFilter;
    const bool unselected = s.useFilter && NoConditionEnabled(s);
    StretchOutcome block;
    std::string problem =
        CheckStretch(input, in, out, span.first + 1, span.first + span.count - 1, selected, block);
    if (!problem.empty()) return problem;
    StretchOutcome tail;
    if (s.changeRebalancedStats) {
        const auto [first, end] = TailOf(spans, b);
        problem =
            CheckStretch(input, in, out, RebalancedStatsFrom(in, first, end), end, selected, tail);
        if (!problem.empty()) return problem;
        const std::string where = " (line " + std::to_string(span.first + 1) + ")";
        if (block.anyDifferent && tail.held && !tail.allRewritten) {
            return "rebalanced stats of a changed unit not rewritten" + where;
        }
        if (tail.anyDifferent && block.held && !block.allRewritten) {
            return "rebalanced stats changed for a unit that was not" + where;
        }
    }
    if (unselected && (block.anyDifferent || tail.anyDifferent)) {
        return "unit changed although no filter condition is enabled (line " +
               std::to_string(span.first + 1) + ")";
    }
    blocks.changed += block.changed;
    blocks.possible += block.possible;
    tails.changed += tail.changed;
    tails.possible += tail.possible;
    return {};
}

std::string CheckLog(const std::vector<std::string>& log, const Changed& chosen,
                     const StretchOutcome& blocks, const StretchOutcome& tails) {
    std::size_t fromTails = 0;
    for (const std::string& logLine : log) {
        std::string_view line = logLine;
        if (line.ends_with(kRebalancedLogEnd)) {
            line.remove_suffix(kRebalancedLogEnd.size());
            ++fromTails;
        }
        bool wellFormed = false;
        for (const std::string_view middle : {chosen.logMiddle, chosen.secondLogMiddle}) {
            if (middle.empty()) continue;
            const std::size_t at = line.rfind(middle);
            if (at != std::string_view::npos && CanonicalNumber(line.substr(at + middle.size()))) {
                wellFormed = true;
            }
        }
        if (!wellFormed) return "malformed log line " + Quote(logLine);
    }
    const std::size_t fromBlocks = log.size() - fromTails;
    if (fromBlocks < blocks.changed || fromBlocks > blocks.possible) {
        return "log has " + std::to_string(fromBlocks) + " lines of unit blocks, expected " +
               std::to_string(blocks.changed) + " to " + std::to_string(blocks.possible);
    }
    if (fromTails < tails.changed || fromTails > tails.possible) {
        return "log has " + std::to_string(fromTails) + " lines of rebalanced stats, expected " +
               std::to_string(tails.changed) + " to " + std::to_string(tails.possible);
    }
    return {};
}

std::string CheckSuccess(const FuzzInput& input, const std::vector<std::string>& in,
                         const std::vector<ReferenceSpan>& spans, const std::string& bytes,
                         const std::vector<std::string>& log) {
    const auto out = OutputLines(bytes);
    if (!out) return "output line ends are not all CR LF";
    if (out->size() != in.size()) {
        return "output has " + std::to_string(out->size()) + " lines, input " +
               std::to_string(in.size());
    }
    const ConversionSettings& s = input.settings;
    const Changed chosen = ChangedBy(s.characteristic);
    // Lines outside blocks that may change: the rebalanced stats in tails.
    std::vector<bool> rebalanced(in.size(), false);
    if (s.changeRebalancedStats) {
        for (std::size_t b = 0; b < spans.size(); ++b) {
            if (!spans[b].isBlock || !spans[b].complete) continue;
            const auto [first, end] = TailOf(spans, b);
            for (std::size_t i = RebalancedStatsFrom(in, first, end); i < end; ++i) {
                rebalanced[i] = true;
            }
        }
    }
    StretchOutcome blocks;
    StretchOutcome tails;
    for (std::size_t b = 0; b < spans.size(); ++b) {
        const ReferenceSpan& span = spans[b];
        const std::size_t last = span.first + span.count - 1;
        for (std::size_t i = span.first; i <= last; ++i) {
            const bool ownership = span.isBlock && span.complete && i == last;
            const bool inBlock = span.isBlock && span.complete && i != span.first && i != last;
            const bool mayChange = (inBlock || rebalanced[i]) && HasKeyword(in[i], chosen.keyword);
            if (ownership) {
                if ((*out)[i] != ReferenceTrim(in[i])) {
                    return "ownership line " + std::to_string(i + 1) +
                           " not trimmed: " + Quote((*out)[i]);
                }
            } else if (!mayChange && (*out)[i] != in[i]) {
                return "line " + std::to_string(i + 1) + " changed: " + Quote(in[i]) + " -> " +
                       Quote((*out)[i]);
            }
        }
        if (span.isBlock && span.complete) {
            std::string problem = CheckUnit(input, in, *out, spans, b, blocks, tails);
            if (!problem.empty()) return problem;
        }
    }
    return CheckLog(log, chosen, blocks, tails);
}

class RecordingReport : public UnitReportSink {
  public:
    void AddUnit(const UnitRecord& unit) override { units.push_back(unit); }
    std::vector<UnitRecord> units;
};

// What one run of the line loop gave: the output bytes, everything the
// observer was told, and the error that ended it.
struct LoopOutcome {
    std::string output;
    testing::RecordingObserver observer;
    std::optional<ConversionError> error;
    std::string otherError;  // an exception that is no ConversionError
};

LoopOutcome RunLoop(const FuzzInput& input, UnitReportSink* report) {
    LoopOutcome outcome;
    testing::StringSource source(std::string(input.file), input.readChunk);
    MemorySink sink;
    try {
        LineReader reader(source, input.readerBuffer);
        LineWriter writer(sink, input.writerBuffer);
        ConvertLines(reader, writer, input.settings, outcome.observer, nullptr, report);
        writer.Close();
    } catch (const ConversionError& error) {
        outcome.error = error;
    } catch (const std::exception& error) {
        outcome.otherError = std::string("unexpected exception: ") + error.what();
    }
    outcome.output = sink.Bytes();
    return outcome;
}

// The loop that reports every unit reads line by line, the plain one takes
// lines where they lie in the read buffer; given the same input they must
// tell the observer the same things in the same order, fail alike, and when
// they succeed write the same bytes (a failed run's output is thrown away,
// and how much of it was written out by then depends on how it was written).
// The report holds one record per unit block, in file order.
std::string CheckReportingLoop(const FuzzInput& input, const LoopOutcome& plain,
                               const std::vector<ReferenceSpan>& spans) {
    RecordingReport report;
    const LoopOutcome reporting = RunLoop(input, &report);
    if (reporting.otherError != plain.otherError) {
        return "reporting loop: " + Quote(reporting.otherError) +
               ", plain loop: " + Quote(plain.otherError);
    }
    if (reporting.error.has_value() != plain.error.has_value() ||
        (plain.error && (reporting.error->kind() != plain.error->kind() ||
                         reporting.error->message() != plain.error->message()))) {
        return "the reporting loop fails differently: " +
               Quote(reporting.error ? reporting.error->message() : "no error") + ", plain loop " +
               Quote(plain.error ? plain.error->message() : "no error");
    }
    if (reporting.observer.events != plain.observer.events) {
        return "the reporting loop tells the observer other things";
    }
    if (plain.error || !plain.otherError.empty()) return {};
    if (reporting.output != plain.output) return "the reporting loop writes other bytes";

    std::vector<const ReferenceSpan*> blocks;
    for (const ReferenceSpan& span : spans) {
        if (span.isBlock) blocks.push_back(&span);
    }
    if (report.units.size() != blocks.size()) {
        return "report has " + std::to_string(report.units.size()) + " units, the file " +
               std::to_string(blocks.size()) + " blocks";
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const UnitRecord& unit = report.units[i];
        if (unit.typeLineNumber != blocks[i]->first + 1) {
            return "report names line " + std::to_string(unit.typeLineNumber) +
                   " for the block at " + std::to_string(blocks[i]->first + 1);
        }
        if (unit.selected && !blocks[i]->complete) return "unfinished block reported as selected";
    }
    return {};
}

}  // namespace

std::string CheckConversion(const FuzzInput& input) {
    const std::vector<std::string> lines = ReferenceLines(input.file);
    const std::vector<ReferenceSpan> spans = ReferenceSpans(lines);

    const LoopOutcome plain = RunLoop(input, nullptr);
    std::string problem;
    if (!plain.otherError.empty()) {
        problem = plain.otherError;
    } else if (plain.error) {
        problem = CheckFailure(*plain.error, input, lines, spans);
    } else {
        problem = CheckSuccess(input, lines, spans, plain.output, plain.observer.log);
    }
    if (!problem.empty()) return problem;
    return CheckReportingLoop(input, plain, spans);
}

}  // namespace unitbatch::fuzz
