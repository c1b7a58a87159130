#include "conversion_check.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "conversion_error.h"
#include "lines/line_reader.h"
#include "lines/line_writer.h"
#include "memory_streams.h"
#include "recording_observer.h"
#include "reference_lines.h"
#include "run/convert_lines.h"
#include "units/unit_report_sink.h"

namespace unitbatch::fuzz {
namespace {

// What the chosen characteristic changes: the keyword of its lines and the
// words of its log lines.
struct Changed {
    const char* keyword;
    std::string_view logMiddle;
};

Changed ChangedBy(Characteristic characteristic) {
    switch (characteristic) {
        case Characteristic::Cost:
            return {"stat_cost", ":      цена установлена:= "};
        case Characteristic::RecruitmentTurns:
            return {"stat_cost", ":      скорость найма установлена:= "};
        default:
            return {"stat_mental", ":      боевой дух установлен:= "};
    }
}
constexpr std::string_view kInvalidIntegerEnd = "' is not a valid integer value";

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

// The value a rewritten cost line carries, when `out` is `in` with only the
// number of the chosen field replaced: the recruitment turns from the tenth
// byte to the first comma, or the cost between the first two commas, in both
// cases without the bytes 0..32 around it, which stay.
std::optional<std::int32_t> RewrittenCostLine(const std::string& in, const std::string& out,
                                              bool cost) {
    const std::size_t first = in.find(',');
    if (first == std::string::npos) return std::nullopt;
    std::size_t begin = 9;
    std::size_t end = first;
    if (cost) {
        begin = first + 1;
        end = in.find(',', begin);
        if (end == std::string::npos) return std::nullopt;
    }
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (begin < end && blank(in[begin])) ++begin;
    while (end > begin && blank(in[end - 1])) --end;
    if (begin == end) return std::nullopt;
    const std::size_t tail = in.size() - end;
    if (out.size() < begin + tail) return std::nullopt;
    if (out.compare(0, begin, in, 0, begin) != 0) return std::nullopt;
    if (out.compare(out.size() - tail, tail, in, end, tail) != 0) return std::nullopt;
    return CanonicalNumber(std::string_view(out).substr(begin, out.size() - begin - tail));
}

std::optional<std::int32_t> RewrittenValue(Characteristic characteristic, const std::string& in,
                                           const std::string& out) {
    switch (characteristic) {
        case Characteristic::Cost:
        case Characteristic::RecruitmentTurns:
            return RewrittenCostLine(in, out, characteristic == Characteristic::Cost);
        default:
            return RewrittenMorale(in, out);
    }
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
            bool readable = false;
            for (const ReferenceSpan& span : spans) {
                if (!span.isBlock || !span.complete) continue;
                for (std::size_t i = span.first; i < span.first + span.count; ++i) {
                    if (HasKeyword(lines[i], "stat_mental") || HasKeyword(lines[i], "stat_cost")) {
                        readable = true;
                    }
                }
            }
            if (!readable) return "number error without a morale or cost line in a whole block";
            return {};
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
            return {};
        }
        case ConversionError::Kind::InputOutput:
            break;
    }
    return "unexpected error " + Quote(message);
}

// Checks the lines of one complete block that the chosen characteristic may
// change; counts the rewrites it can prove (`changed`) and the rewrites it
// cannot rule out (`possible`).
std::string CheckChangedLines(const FuzzInput& input, const std::vector<std::string>& in,
                              const std::vector<std::string>& out, const ReferenceSpan& span,
                              std::size_t& changed, std::size_t& possible) {
    const ConversionSettings& s = input.settings;
    std::vector<std::size_t> held;
    for (std::size_t i = span.first + 1; i + 1 < span.first + span.count; ++i) {
        if (HasKeyword(in[i], ChangedBy(s.characteristic).keyword)) held.push_back(i);
    }
    if (held.empty()) return {};

    bool anyDifferent = false;
    bool allRewritten = true;
    std::optional<std::int32_t> value;
    for (std::size_t i : held) {
        if (in[i] != out[i]) anyDifferent = true;
        const auto v = RewrittenValue(s.characteristic, in[i], out[i]);
        if (!v || (value && *v != *value)) allRewritten = false;
        if (v && !value) value = v;
    }
    const std::string where = " (line " + std::to_string(held.front() + 1) + ")";
    if (anyDifferent && !allRewritten) return "lines of one unit changed in different ways" + where;
    // Without the filter every unit is selected.
    if (!s.useFilter) {
        if (!allRewritten) return "selected unit's lines not rewritten" + where;
        if (s.changeMode == ChangeMode::Absolute && *value != s.absoluteValue) {
            return "absolute value not applied" + where;
        }
        if (s.changeMode == ChangeMode::Double && *value % 2 != 0) {
            return "doubled value is odd" + where;
        }
    }
    if (anyDifferent) changed += held.size();
    if (allRewritten) possible += held.size();
    return {};
}

std::string CheckLog(const std::vector<std::string>& log, std::string_view logMiddle,
                     std::size_t changed, std::size_t possible) {
    if (log.size() < changed || log.size() > possible) {
        return "log has " + std::to_string(log.size()) + " lines, expected " +
               std::to_string(changed) + " to " + std::to_string(possible);
    }
    for (const std::string& line : log) {
        const std::size_t middle = line.rfind(logMiddle);
        if (middle == std::string::npos ||
            !CanonicalNumber(std::string_view(line).substr(middle + logMiddle.size()))) {
            return "malformed log line " + Quote(line);
        }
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
    const Changed chosen = ChangedBy(input.settings.characteristic);
    std::size_t changed = 0;
    std::size_t possible = 0;
    for (const ReferenceSpan& span : spans) {
        const std::size_t last = span.first + span.count - 1;
        for (std::size_t i = span.first; i <= last; ++i) {
            const bool ownership = span.isBlock && span.complete && i == last;
            const bool mayChange = span.isBlock && span.complete && i != span.first && i != last &&
                                   HasKeyword(in[i], chosen.keyword);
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
            std::string problem = CheckChangedLines(input, in, *out, span, changed, possible);
            if (!problem.empty()) return problem;
        }
    }
    return CheckLog(log, chosen.logMiddle, changed, possible);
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
    testing::StringSink sink;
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
    outcome.output = sink.data();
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
