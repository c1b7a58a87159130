#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "run_log.h"
#include "units/analyse.h"

namespace unitbatch::testing {

// Remembers everything a run reports, in order, in the words of its log.
class RecordingObserver : public RunLog {
  public:
    void SetStatus(std::string_view text) override {
        statuses.emplace_back(text);
        events.push_back("status:" + std::string(text));
    }
    void AddLogLine(std::string_view line) override {
        log.emplace_back(line);
        events.push_back("log:" + std::string(line));
    }

    // A finding as noticed, its texts kept.
    struct NoticedFinding {
        FindingKind kind;
        std::uint64_t line;
        std::string unit;
        std::string other;
        std::uint64_t count;
        std::uint64_t lostLines;
        std::uint64_t lostBytes;
        bool operator==(const NoticedFinding&) const = default;
        friend void PrintTo(const NoticedFinding& f, std::ostream* os) {
            *os << "{kind " << static_cast<int>(f.kind) << ", line " << f.line << ", unit '"
                << f.unit << "', other '" << f.other << "', count " << f.count << ", lost "
                << f.lostLines << " lines " << f.lostBytes << " bytes}";
        }
    };
    void Noticed(const Finding& f) override {
        findings.push_back({f.kind, f.line, std::string(f.unit.name), std::string(f.other.name),
                            f.count, f.lostLines, f.lostBytes});
    }

    std::vector<std::string> statuses;
    std::vector<std::string> log;
    std::vector<std::string> events;
    std::vector<NoticedFinding> findings;
};

// Analyses a gathered block as a run does (see Analyse) and reports each
// number it rewrote to `observer`.
inline bool AnalyseAndLog(UnitBlock& block, const ConversionSettings& settings,
                          RunObserver& observer,
                          std::size_t tailFrom = std::numeric_limits<std::size_t>::max()) {
    const std::string typeLine = block.empty() ? std::string() : block[0];
    std::vector<ChangeRecord> records;
    const bool selected = Analyse(block, settings, &records, tailFrom);
    for (ChangeRecord& record : records) {
        record.typeLine = typeLine;
        observer.ValueChanged(record);
    }
    return selected;
}

}  // namespace unitbatch::testing
