#include "analyse.h"

#include <string>
#include <string_view>

#include "field_readers.h"
#include "field_rewriters.h"
#include "integer_text.h"
#include "line_kinds.h"
#include "morale_arithmetic.h"
#include "unit_filter.h"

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
void ChangeField(UnitBlock& block, std::int32_t v, const TConversionSettings& settings,
                 RunObserver& observer) {
    // The rewrite pass needs only the stretch from the first such line to the last.
    std::size_t first = block.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < block.size(); ++i) {
        if (!Field::Holds(block[i])) continue;
        v = Field::Read(block[i]);
        if (first == block.size()) first = i;
        last = i;
    }
    v = NewMorale(v, settings);
    if (first == block.size()) return;  // no such line: nothing to rewrite or log
    const std::string value = WriteInteger(v);
    // The same log line for every rewrite, built once at its exact size: it
    // holds the whole type line, which may be huge.
    std::string logLine;
    logLine.reserve(block[0].size() + Field::kLogText.size() + value.size());
    logLine.append(block[0]).append(Field::kLogText).append(value);
    for (std::size_t i = first; i <= last; ++i) {
        if (!Field::Holds(block[i])) continue;
        Field::Rewrite(block[i], value);
        observer.AddLogLine(logLine);
    }
}

}  // namespace

void ChangeCharacteristic(UnitBlock& block, std::int32_t v, const TConversionSettings& settings,
                          RunObserver& observer) {
    switch (settings.characteristic) {
        case kMorale:
            ChangeField<MoraleField>(block, v, settings, observer);
            break;
        case kCost:
            ChangeField<CostField>(block, v, settings, observer);
            break;
        case kRecruitmentTurns:
            ChangeField<RecruitmentTurnsField>(block, v, settings, observer);
            break;
        default:
            break;
    }
}

void Analyse(UnitBlock& block, const TConversionSettings& settings, RunObserver& observer) {
    const FilterResult filter = FilterUnit(block, settings);
    if (!filter.selected) return;
    ChangeCharacteristic(block, filter.workValue, settings, observer);
}

}  // namespace unitbatch
