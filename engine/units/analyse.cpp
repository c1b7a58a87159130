#include "units/analyse.h"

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

// What the change stage needs of a characteristic: the lines that hold it, how
// its value is read from one and written back, and the words of its log line.
struct MoraleField {
    static bool Holds(std::string_view line) noexcept { return IsMoraleLine(line); }
    static std::int32_t Read(std::string_view line) { return ReadMorale(line); }
    static void Rewrite(std::string& line, std::string_view value) {
        RewriteMoraleLine(line, value);
    }
    static constexpr std::string_view kLogText = ":      боевой дух установлен:= ";
};

struct CostField {
    static bool Holds(std::string_view line) noexcept { return IsCostLine(line); }
    static std::int32_t Read(std::string_view line) { return ReadCost(line); }
    static void Rewrite(std::string& line, std::string_view value) { RewriteCost(line, value); }
    static constexpr std::string_view kLogText = ":      цена установлена:= ";
};

struct RecruitmentTurnsField {
    static bool Holds(std::string_view line) noexcept { return IsCostLine(line); }
    static std::int32_t Read(std::string_view line) { return ReadRecruitmentTurns(line); }
    static void Rewrite(std::string& line, std::string_view value) {
        RewriteRecruitmentTurns(line, value);
    }
    static constexpr std::string_view kLogText = ":      скорость найма установлена:= ";
};

// Reads the value from every line that holds the field (the last one wins),
// computes the new value and writes it into each of those lines, logging every
// rewrite. Nothing is rewritten before every line has been read, so a number
// error leaves the block as it was.
template <class Field>
void ChangeField(std::span<const std::string_view> lines, std::int32_t v,
                 const ConversionSettings& settings, RunObserver& observer, LineEdits& edits) {
    // The rewrite pass needs only the stretch from the first such line to the last.
    std::size_t first = lines.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!Field::Holds(lines[i])) continue;
        v = Field::Read(lines[i]);
        if (first == lines.size()) first = i;
        last = i;
    }
    v = NewValue(v, settings);
    if (first == lines.size()) return;  // no such line: nothing to rewrite or log
    const std::string value = WriteInteger(v);
    // The same log line for every rewrite, built once: it holds the whole type
    // line, which may be huge.
    std::string& logLine = edits.LogLine();
    logLine.clear();
    logLine.reserve(lines[0].size() + Field::kLogText.size() + value.size());
    logLine.append(lines[0]).append(Field::kLogText).append(value);
    for (std::size_t i = first; i <= last; ++i) {
        if (!Field::Holds(lines[i])) continue;
        std::string& line = edits.Add(i);
        line.assign(lines[i]);
        Field::Rewrite(line, value);
        observer.AddLogLine(logLine);
    }
}

// The change stage alone, starting from work value `v`. A characteristic index
// outside the list changes nothing.
void ChangeCharacteristic(std::span<const std::string_view> lines, std::int32_t v,
                          const ConversionSettings& settings, RunObserver& observer,
                          LineEdits& edits) {
    switch (settings.characteristic) {
        case Characteristic::Morale:
            ChangeField<MoraleField>(lines, v, settings, observer, edits);
            break;
        case Characteristic::Cost:
            ChangeField<CostField>(lines, v, settings, observer, edits);
            break;
        case Characteristic::RecruitmentTurns:
            ChangeField<RecruitmentTurnsField>(lines, v, settings, observer, edits);
            break;
        default:
            break;
    }
}

}  // namespace

bool Analyse(std::span<const std::string_view> lines, const ConversionSettings& settings,
             RunObserver& observer, LineEdits& edits) {
    edits.Clear();
    const FilterResult filter = FilterUnit(lines, settings);
    if (!filter.selected) return false;
    ChangeCharacteristic(lines, filter.workValue, settings, observer, edits);
    return true;
}

bool Analyse(UnitBlock& block, const ConversionSettings& settings, RunObserver& observer) {
    const std::vector<std::string_view> lines(block.begin(), block.end());
    LineEdits edits;
    const bool selected = Analyse(lines, settings, observer, edits);
    for (std::size_t i = 0; i < edits.size(); ++i) block[edits[i].index] = edits[i].text;
    return selected;
}

}  // namespace unitbatch
