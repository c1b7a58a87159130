#include "conversion_check.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "conversion_error.h"
#include "lines/line_reader.h"
#include "lines/line_writer.h"
#include "lines/memory_sink.h"
#include "memory_streams.h"
#include "recording_observer.h"
#include "reference_conversion.h"
#include "report_table_check.h"
#include "run/convert_lines.h"
#include "run/csv_report.h"
#include "units/unit_report_sink.h"

namespace unitbatch::fuzz {
namespace {

std::string Quote(std::string_view text) {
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

std::string Number(std::optional<std::int32_t> value) {
    return value ? std::to_string(*value) : "none";
}

// Where two texts first differ: the byte offset and some bytes of each from
// a little before it.
std::string Difference(const std::string& got, const std::string& expected) {
    const auto mismatch = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    const auto at = static_cast<std::size_t>(mismatch.first - got.begin());
    const std::size_t from = at < 24 ? 0 : at - 24;
    return "at byte " + std::to_string(at) + ": " + Quote(got.substr(from, 64)) + ", expected " +
           Quote(expected.substr(from, 64));
}

std::string ErrorText(const ConversionError& error) {
    std::string text = Quote(error.message());  // what() would stop at a byte 0
    if (const auto& line = error.line()) {
        text += " at line " + std::to_string(line->number) + " " + Quote(line->text);
    }
    return text;
}

std::string ExpectedErrorText(const ReferenceError& error) {
    return Quote(error.message) + " at line " + std::to_string(error.lineNumber) + " " +
           Quote(error.lineText);
}

// The recording observer, with each finding kept as the reference notes one.
class FindingObserver : public testing::RecordingObserver {
  public:
    void Noticed(const Finding& f) override {
        noticed.push_back({f.kind, f.line, std::string(f.unit.name), f.unit.line,
                           std::string(f.other.name), f.other.line, f.count, f.lostLines,
                           f.lostBytes});
    }
    std::vector<ReferenceFinding> noticed;
};

class RecordingReport : public UnitReportSink {
  public:
    void AddUnit(const UnitRecord& unit) override { units.push_back(unit); }
    std::vector<UnitRecord> units;
};

// What one run of the line loop gave: the output bytes, everything the
// observer was told, and the error that ended it.
struct LoopOutcome {
    std::string output;
    FindingObserver observer;
    std::optional<ConversionError> error;
    std::string otherError;  // an exception that is no ConversionError
};

LoopOutcome RunLoop(const FuzzInput& input, UnitReportSink* report) {
    LoopOutcome outcome;
    testing::StringSource source(std::string(input.file), input.readChunk);
    MemorySink sink;
    try {
        LineReader reader(source, input.readerBuffer, input.keepLayout);
        LineWriter writer(sink, input.writerBuffer);
        ConvertLines(reader, writer, input.rules, outcome.observer, nullptr, report, input.clamp);
        writer.Close();
    } catch (const ConversionError& error) {
        outcome.error = error;
    } catch (const std::exception& error) {
        outcome.otherError = std::string("unexpected exception: ") + error.what();
    }
    outcome.output = sink.Bytes();
    return outcome;
}

std::string CompareWithReference(const LoopOutcome& run, const ReferenceOutcome& expected) {
    if (!run.otherError.empty()) return run.otherError;
    if (expected.error) {
        if (!run.error) return "no error, expected " + ExpectedErrorText(*expected.error);
        const ConversionError& error = *run.error;
        const auto& line = error.line();
        if (error.kind() != expected.error->kind || error.message() != expected.error->message ||
            !line || line->number != expected.error->lineNumber ||
            line->text != expected.error->lineText) {
            return "error " + ErrorText(error) + ", expected " + ExpectedErrorText(*expected.error);
        }
        return {};
    }
    if (run.error) return "error " + ErrorText(*run.error) + ", expected none";
    if (run.output != expected.output) return "output " + Difference(run.output, expected.output);
    const std::vector<std::string>& events = run.observer.events;
    for (std::size_t i = 0; i < std::max(events.size(), expected.events.size()); ++i) {
        const std::string got = i < events.size() ? events[i] : "(none)";
        const std::string want = i < expected.events.size() ? expected.events[i] : "(none)";
        if (got != want) {
            return "event " + std::to_string(i + 1) + " " + Quote(got) + ", expected " +
                   Quote(want);
        }
    }
    const std::vector<ReferenceFinding>& noticed = run.observer.noticed;
    for (std::size_t i = 0; i < std::max(noticed.size(), expected.findings.size()); ++i) {
        const std::string got = i < noticed.size() ? Quote(FindingText(noticed[i])) : "(none)";
        const std::string want =
            i < expected.findings.size() ? Quote(FindingText(expected.findings[i])) : "(none)";
        if (got != want) {
            return "finding " + std::to_string(i + 1) + " " + got + ", expected " + want;
        }
    }
    return {};
}

// A report's values in the reference's order: the seed's four, then the
// fields.
std::vector<ReferenceRecordValue> RecordedValues(const StatValues& values) {
    std::vector<ReferenceRecordValue> all = {
        {values.moraleBefore, values.moraleAfter},
        {values.recruitmentTurns, values.recruitmentTurnsAfter},
        {values.cost, values.costAfter},
        {values.customBattleCost, values.customBattleCostAfter}};
    for (const ValueBeforeAfter& field : values.fields) all.push_back({field.before, field.after});
    return all;
}

std::vector<ReferenceRecordValue> ExpectedValues(const ReferenceStatValues& values) {
    std::vector<ReferenceRecordValue> all = {values.morale, values.turns, values.cost,
                                             values.customBattleCost};
    all.insert(all.end(), values.fields.begin(), values.fields.end());
    return all;
}

std::string CompareValues(const std::vector<ReferenceRecordValue>& got,
                          const std::vector<ReferenceRecordValue>& expected,
                          const std::string& where) {
    static const char* const kSeedNames[] = {"morale", "recruitment turns", "cost",
                                             "custom-battle cost"};
    if (got.size() != expected.size()) {
        return where + ": " + std::to_string(got.size()) + " values, expected " +
               std::to_string(expected.size());
    }
    for (std::size_t f = 0; f < got.size(); ++f) {
        if (got[f] != expected[f]) {
            const std::string name = f < 4 ? kSeedNames[f] : "field " + std::to_string(f - 4 + 1);
            return where + " " + name + ": " + Number(got[f].before) + " -> " +
                   Number(got[f].after) + ", expected " + Number(expected[f].before) + " -> " +
                   Number(expected[f].after);
        }
    }
    return {};
}

std::string Selections(const std::vector<bool>& selected) {
    std::string text;
    for (const bool s : selected) text += s ? 'y' : 'n';
    return text;
}

std::string CompareReport(const std::vector<UnitRecord>& units,
                          const std::vector<ReferenceUnit>& expected) {
    if (units.size() != expected.size()) {
        return "report has " + std::to_string(units.size()) + " units, expected " +
               std::to_string(expected.size());
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        const UnitRecord& unit = units[i];
        const ReferenceUnit& want = expected[i];
        const std::string where = "report unit " + std::to_string(i + 1);
        if (unit.typeLineNumber != want.typeLineNumber) {
            return where + " at line " + std::to_string(unit.typeLineNumber) + ", expected " +
                   std::to_string(want.typeLineNumber);
        }
        if (unit.name != want.name) {
            return where + " named " + Quote(unit.name) + ", expected " + Quote(want.name);
        }
        if (unit.category != want.category || unit.ownership != want.ownership) {
            return where + " of category " + Quote(unit.category) + " and ownership " +
                   Quote(unit.ownership) + ", expected " + Quote(want.category) + " and " +
                   Quote(want.ownership);
        }
        if (unit.selected != want.selected || unit.selectedByRule != want.selectedByRule) {
            return where + " selected " + (unit.selected ? "y/" : "n/") +
                   Selections(unit.selectedByRule) + ", expected " + (want.selected ? "y/" : "n/") +
                   Selections(want.selectedByRule);
        }
        std::string problem =
            CompareValues(RecordedValues(unit), ExpectedValues(want.values), where);
        if (!problem.empty()) return problem;
        if (unit.hasRebalancedStats != want.hasRebalancedStats) {
            return where + (unit.hasRebalancedStats ? " has" : " lacks") + " rebalanced stats";
        }
        if (want.hasRebalancedStats) {
            problem = CompareValues(RecordedValues(unit.rebalanced),
                                    ExpectedValues(want.rebalanced), where + " rebalanced");
            if (!problem.empty()) return problem;
        }
    }
    return {};
}

// A run with a unit report must fail or succeed as the plain run did, tell
// the observer the same things and write the same bytes; its report holds one
// record per unit block, in file order, as the reference has it, and the CSV
// table written from them shows the same.
std::string CheckReportingLoop(const FuzzInput& input, const LoopOutcome& plain,
                               const ReferenceOutcome& expected) {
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
    if (!plain.error && reporting.observer.noticed != plain.observer.noticed) {
        return "the reporting loop notices other things";
    }
    if (plain.error || !plain.otherError.empty()) return {};
    if (reporting.output != plain.output) return "the reporting loop writes other bytes";
    const std::string problem = CompareReport(report.units, expected.units);
    if (!problem.empty()) return problem;
    // Both separators, by the file's length.
    const char separator = input.file.size() % 2 == 0 ? CsvReport::kComma : CsvReport::kSemicolon;
    return CheckReportTable(report.units, expected.units, input.rules, separator);
}

}  // namespace

std::string CheckConversion(const FuzzInput& input) {
    const ReferenceOutcome expected = ReferenceConversion(input);
    const LoopOutcome plain = RunLoop(input, nullptr);
    const std::string problem = CompareWithReference(plain, expected);
    if (!problem.empty()) return problem;
    return CheckReportingLoop(input, plain, expected);
}

}  // namespace unitbatch::fuzz
