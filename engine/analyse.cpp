#include "analyse.h"

#include <string_view>

#include "field_readers.h"
#include "integer_text.h"
#include "line_kinds.h"
#include "morale_arithmetic.h"
#include "unit_filter.h"
#include "x_substr.h"

namespace unitbatch {
namespace {
constexpr const char* kMoraleLogText = ":      боевой дух установлен:= ";
}  // namespace

void RewriteMoraleLine(std::string& line, std::string_view valueText) {
    const int comma = xSubstr(line, ",", 1);
    // Reading the morale has already made sure there is a comma after column 12.
    const std::size_t keptFrom = comma > 0 ? static_cast<std::size_t>(comma - 1) : line.size();
    const std::size_t head = line.size() < 11 ? line.size() : 11;
    line.replace(head, keptFrom - head, "  ");
    line.insert(head + 2, valueText);
}

void ChangeMorale(UnitBlock& block, std::int32_t v, const TConversionSettings& settings,
                  RunObserver& observer) {
    // The rewrite pass needs only the stretch from the first morale line to the last.
    std::size_t first = block.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < block.size(); ++i) {
        if (!IsMoraleLine(block[i])) continue;
        v = ReadMorale(block[i]);
        if (first == block.size()) first = i;
        last = i;
    }
    v = NewMorale(v, settings);
    if (first == block.size()) return;  // no morale line: nothing to rewrite or log
    const std::string value = WriteInteger(v);
    // The same log line for every rewrite, built once at its exact size: it
    // holds the whole type line, which may be huge.
    std::string logLine;
    const std::string_view middle = kMoraleLogText;
    logLine.reserve(block[0].size() + middle.size() + value.size());
    logLine.append(block[0]).append(middle).append(value);
    for (std::size_t i = first; i <= last; ++i) {
        if (!IsMoraleLine(block[i])) continue;
        RewriteMoraleLine(block[i], value);
        observer.AddLogLine(logLine);
    }
}

void Analyse(UnitBlock& block, const TConversionSettings& settings, RunObserver& observer) {
    const FilterResult filter = FilterUnit(block, settings);
    if (!filter.selected) return;
    if (settings.characteristic != kMorale) return;
    ChangeMorale(block, filter.workValue, settings, observer);
}

}  // namespace unitbatch
