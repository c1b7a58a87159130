#include "conversion_check.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "conversion_error.h"
#include "line_reader.h"
#include "line_writer.h"
#include "memory_streams.h"
#include "recording_observer.h"
#include "reference_lines.h"
#include "run_conversion.h"

namespace unitbatch::fuzz {
namespace {

constexpr std::string_view kLogMiddle = ":      боевой дух установлен:= ";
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
std::optional<std::int32_t> RewrittenValue(const std::string& in, const std::string& out) {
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
    const TConversionSettings& s = input.settings;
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
            if (s.changeMode != ChangeMode::Function || s.function != kDivide || !zeroDivisor ||
                s.characteristic != kMorale) {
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

// Checks one complete block's morale lines; counts the rewrites it can prove
// (`changed`) and the rewrites it cannot rule out (`possible`).
std::string CheckMoraleLines(const FuzzInput& input, const std::vector<std::string>& in,
                             const std::vector<std::string>& out, const ReferenceSpan& span,
                             std::size_t& changed, std::size_t& possible) {
    const TConversionSettings& s = input.settings;
    std::vector<std::size_t> morale;
    for (std::size_t i = span.first + 1; i + 1 < span.first + span.count; ++i) {
        if (HasKeyword(in[i], "stat_mental")) morale.push_back(i);
    }
    if (morale.empty()) return {};

    bool anyDifferent = false;
    bool allRewritten = true;
    std::optional<std::int32_t> value;
    for (std::size_t i : morale) {
        if (in[i] != out[i]) anyDifferent = true;
        const auto v = RewrittenValue(in[i], out[i]);
        if (!v || (value && *v != *value)) allRewritten = false;
        if (v && !value) value = v;
    }
    const std::string where = " (line " + std::to_string(morale.front() + 1) + ")";
    if (anyDifferent && !allRewritten) {
        return "morale lines of one unit changed in different ways" + where;
    }
    if (anyDifferent && s.characteristic != kMorale) {
        return "morale changed while another characteristic is chosen" + where;
    }
    // Without the filter every unit is selected.
    if (!s.useFilter && s.characteristic == kMorale) {
        if (!allRewritten) return "selected unit's morale lines not rewritten" + where;
        if (s.changeMode == ChangeMode::Absolute && *value != s.absoluteValue) {
            return "absolute value not applied" + where;
        }
    }
    if (anyDifferent) changed += morale.size();
    if (allRewritten && s.characteristic == kMorale) possible += morale.size();
    return {};
}

std::string CheckLog(const std::vector<std::string>& log, std::size_t changed,
                     std::size_t possible) {
    if (log.size() < changed || log.size() > possible) {
        return "log has " + std::to_string(log.size()) + " lines, expected " +
               std::to_string(changed) + " to " + std::to_string(possible);
    }
    for (const std::string& line : log) {
        const std::size_t middle = line.rfind(kLogMiddle);
        if (middle == std::string::npos ||
            !CanonicalNumber(std::string_view(line).substr(middle + kLogMiddle.size()))) {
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
    std::size_t changed = 0;
    std::size_t possible = 0;
    for (const ReferenceSpan& span : spans) {
        const std::size_t last = span.first + span.count - 1;
        for (std::size_t i = span.first; i <= last; ++i) {
            const bool ownership = span.isBlock && span.complete && i == last;
            const bool morale = span.isBlock && span.complete && i != span.first && i != last &&
                                HasKeyword(in[i], "stat_mental");
            if (ownership) {
                if ((*out)[i] != ReferenceTrim(in[i])) {
                    return "ownership line " + std::to_string(i + 1) +
                           " not trimmed: " + Quote((*out)[i]);
                }
            } else if (!morale && (*out)[i] != in[i]) {
                return "line " + std::to_string(i + 1) + " changed: " + Quote(in[i]) + " -> " +
                       Quote((*out)[i]);
            }
        }
        if (span.isBlock && span.complete) {
            std::string problem = CheckMoraleLines(input, in, *out, span, changed, possible);
            if (!problem.empty()) return problem;
        }
    }
    return CheckLog(log, changed, possible);
}

}  // namespace

std::string CheckConversion(const FuzzInput& input) {
    const std::vector<std::string> lines = ReferenceLines(input.file);
    const std::vector<ReferenceSpan> spans = ReferenceSpans(lines);

    testing::StringSource source(std::string(input.file), input.readChunk);
    testing::StringSink sink;
    testing::RecordingObserver observer;
    try {
        LineReader reader(source, input.readerBuffer);
        LineWriter writer(sink, input.writerBuffer);
        ConvertLines(reader, writer, input.settings, observer);
        writer.Close();
    } catch (const ConversionError& error) {
        return CheckFailure(error, input, lines, spans);
    } catch (const std::exception& error) {
        return std::string("unexpected exception: ") + error.what();
    }
    return CheckSuccess(input, lines, spans, sink.data(), observer.log);
}

}  // namespace unitbatch::fuzz
