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

std::string RewriteMoraleLine(const std::string& line, std::int32_t value) {
    const int comma = xSubstr(line, ",", 1);
    std::string result = line.substr(0, 11);
    result += "  ";
    result += WriteInteger(value);
    // Reading the morale has already made sure there is a comma after column 12.
    if (comma > 0) result.append(line, static_cast<size_t>(comma - 1));
    return result;
}

void ChangeMorale(UnitBlock& block, std::int32_t v, const TConversionSettings& settings,
                  RunObserver& observer) {
    for (const std::string& line : block) {
        if (IsMoraleLine(line)) v = ReadMorale(line);
    }
    v = NewMorale(v, settings);
    const std::string value = WriteInteger(v);
    // The same log line for every rewrite, built once at its exact size: it
    // holds the whole type line, which may be huge.
    std::string logLine;
    for (size_t i = 0; i < block.size(); ++i) {
        if (!IsMoraleLine(block[i])) continue;
        block[i] = RewriteMoraleLine(block[i], v);
        if (logLine.empty()) {
            const std::string_view middle = kMoraleLogText;
            logLine.reserve(block[0].size() + middle.size() + value.size());
            logLine.append(block[0]).append(middle).append(value);
        }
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
