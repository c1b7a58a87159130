#include "units/unit_filter.h"

#include <string>
#include <vector>

#include "units/field_readers.h"
#include "units/line_kinds.h"
#include "units/text_ops.h"

namespace unitbatch {
namespace {

bool CategoryPasses(const std::string& value, const ConversionSettings& s) {
    return (value == "cavalry" && s.categoryCavalry) ||
           (value == "infantry" && s.categoryInfantry) || (value == "siege" && s.categorySiege) ||
           (value == "handler" && s.categoryHandler);
}

bool InRange(std::int32_t value, std::int32_t from, std::int32_t to) {
    return from <= value && value <= to;
}

// Faction lines and ownership entries are compared lower-cased and trimmed.
bool SameFaction(std::string_view factionLine, std::string_view entry) {
    return EqualsIgnoringAsciiCase(TrimView(factionLine), TrimView(entry));
}

}  // namespace

FilterResult FilterUnit(std::span<const std::string_view> block, const ConversionSettings& s) {
    FilterResult result;

    if (s.useCategoryFilter) {
        for (const std::string_view line : block) {
            if (IsCategoryLine(line) && CategoryPasses(CategoryValue(line), s)) {
                result.selected = true;
            }
        }
    }

    if (s.useFactionFilter) {
        std::vector<std::string> entries;
        for (const std::string_view line : block) {
            if (!IsOwnershipLine(line)) continue;
            OwnershipEntries(line, entries);
            for (const std::string& faction : s.factions) {
                for (const std::string& entry : entries) {
                    if (SameFaction(faction, entry)) result.selected = true;
                }
            }
        }
    }

    if (s.useMoraleRange) {
        for (const std::string_view line : block) {
            if (!IsMoraleLine(line)) continue;
            result.workValue = ReadMorale(line);
            if (InRange(result.workValue, s.moraleFrom, s.moraleTo)) result.selected = true;
        }
    }

    if (s.useCostRange) {
        for (const std::string_view line : block) {
            if (!IsCostLine(line)) continue;
            result.workValue = ReadCost(line);
            if (InRange(result.workValue, s.costFrom, s.costTo)) result.selected = true;
        }
    }

    if (s.useTurnsRange) {
        for (const std::string_view line : block) {
            if (!IsCostLine(line)) continue;
            result.workValue = ReadRecruitmentTurns(line);
            if (InRange(result.workValue, s.turnsFrom, s.turnsTo)) result.selected = true;
        }
    }

    if (!s.useFilter) result.selected = true;
    return result;
}

FilterResult FilterUnit(const UnitBlock& block, const ConversionSettings& settings) {
    const std::vector<std::string_view> lines(block.begin(), block.end());
    return FilterUnit(lines, settings);
}

}  // namespace unitbatch
