/*
 * Decides whether a rule's filter selects one unit block, and records the last number a range
 * condition read. Each enabled condition scans the block, notes whether any line passes, and feeds
 * that to Conditions, whose any/all state the match mode reads at the end. Numbers are read
 * through AtLine, so a conversion error names its input line when the unit knows its line numbers.
 * The two plain overloads build a RulePlan and a UnitLines without line numbers from the given
 * lines.
 */
#include "units/unit_filter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "units/field_readers.h"
#include "units/line_fields.h"
#include "units/line_kinds.h"
#include "units/name_pattern.h"
#include "units/text_ops.h"

namespace unitbatch {
namespace {

// Only the six named values can pass, each only when its own switch is on; the comparison is
// exact, and any other value fails.
bool CategoryPasses(const std::string& value, const ConversionSettings& s) {
    return (value == "cavalry" && s.categoryCavalry) ||
           (value == "infantry" && s.categoryInfantry) || (value == "siege" && s.categorySiege) ||
           (value == "handler" && s.categoryHandler) || (value == "ship" && s.categoryShip) ||
           (value == "non_combatant" && s.categoryNonCombatant);
}

// Whether `text`, trimmed, is one of `list`'s entries, trimmed; letter case
// is ignored.
bool InList(std::string_view text, const std::vector<std::string>& list) {
    const std::string_view trimmed = TrimView(text);
    return std::any_of(list.begin(), list.end(), [&](const std::string& entry) {
        return EqualsIgnoringAsciiCase(TrimView(entry), trimmed);
    });
}

// Both bounds are inclusive; when from is above to, no value passes.
bool InRange(std::int32_t value, std::int32_t from, std::int32_t to) {
    return from <= value && value <= to;
}

// Faction lines and ownership entries are compared lower-cased and trimmed.
bool SameFaction(std::string_view factionLine, std::string_view entry) {
    return EqualsIgnoringAsciiCase(TrimView(factionLine), TrimView(entry));
}

// Whether the conditions enabled so far all held, and whether any did.
class Conditions {
  public:
    // Add is called once for each enabled condition. enabled_ records that one was, so All with
    // nothing added gives false rather than the initial true of all_.
    void Add(bool holds) noexcept {
        any_ = any_ || holds;
        all_ = all_ && holds;
        enabled_ = true;
    }
    bool Selected(FilterMatch match) const noexcept {
        // Any with nothing added is false as well, since any_ starts false.
        return match == FilterMatch::All ? enabled_ && all_ : any_;
    }

  private:
    bool any_ = false;
    bool all_ = true;
    bool enabled_ = false;
};

}  // namespace

FilterResult FilterUnit(const UnitLines& unit, const RulePlan& plan) {
    const ConversionSettings& s = plan.settings();
    const std::span<const std::string_view> block = unit.Block();
    FilterResult result;
    Conditions conditions;

    if (s.useCategoryFilter) {
        bool holds = false;
        for (const std::string_view line : block) {
            if (IsCategoryLine(line) && CategoryPasses(CategoryValue(line), s)) holds = true;
        }
        conditions.Add(holds);
    }

    if (s.useFactionFilter) {
        bool holds = false;
        std::vector<std::string> entries;
        for (const std::string_view line : block) {
            if (!IsOwnershipLine(line)) continue;
            // entries is declared once outside the loop and passed to OwnershipEntries for each
            // ownership line. Every configured faction is compared with every entry, and one match
            // is enough.
            OwnershipEntries(line, entries);
            for (const std::string& faction : s.factions) {
                for (const std::string& entry : entries) {
                    if (SameFaction(faction, entry)) holds = true;
                }
            }
        }
        conditions.Add(holds);
    }

    // The ranges: every number read is the work value in turn.
    const auto range = [&](bool (*kind)(std::string_view) noexcept,
                           std::int32_t (*read)(std::string_view), std::int32_t from,
                           std::int32_t to) {
        bool holds = false;
        for (std::size_t i = 0; i < block.size(); ++i) {
            if (!kind(block[i])) continue;
            // workValue is overwritten for every line of the kind, in range or not, so it ends as
            // the last number read by the last enabled range. With morale 80 and cost 500 both
            // enabled, it ends as 500. The turns range also reads cost lines and comes last.
            result.workValue = AtLine(unit, i, [&] { return read(block[i]); });
            if (InRange(result.workValue, from, to)) holds = true;
        }
        conditions.Add(holds);
    };
    if (s.useMoraleRange) range(IsMoraleLine, ReadMorale, s.moraleFrom, s.moraleTo);
    if (s.useCostRange) range(IsCostLine, ReadCost, s.costFrom, s.costTo);
    if (s.useTurnsRange) range(IsCostLine, ReadRecruitmentTurns, s.turnsFrom, s.turnsTo);

    if (s.useClassFilter) {
        const LineKeyword& keyword = plan.classKeyword();
        bool holds = false;
        for (const std::string_view line : block) {
            // The class text is the data after the keyword; it is matched against the configured
            // classes trimmed and with case ignored.
            if (keyword.Matches(line) &&
                InList(LineData(line, keyword.keyword().size()), s.classes)) {
                holds = true;
            }
        }
        conditions.Add(holds);
    }

    if (s.useAttributeFilter) {
        const LineKeyword& keyword = plan.attributesKeyword();
        bool holds = false;
        for (const std::string_view line : block) {
            if (!keyword.Matches(line)) continue;
            const std::string_view data = LineData(line, keyword.keyword().size());
            // Reads fields 1, 2, and so on until DataField gives none; any field found in the
            // attribute list makes the condition hold.
            for (std::int32_t f = 1; const auto entry = DataField(data, f); ++f) {
                if (InList(*entry, s.attributes)) holds = true;
            }
        }
        conditions.Add(holds);
    }

    if (s.useNameFilter) {
        // The name comes from the type line, which is the block's first line; an empty block tests
        // the patterns against an empty name.
        const std::string_view name = block.empty() ? std::string_view() : UnitName(block[0]);
        conditions.Add(std::any_of(
            s.namePatterns.begin(), s.namePatterns.end(),
            [&](const std::string& pattern) { return MatchesNamePattern(name, pattern); }));
    }

    // A range over a field reads its lines but leaves the work value alone.
    for (std::size_t r = 0; r < plan.ranges().size(); ++r) {
        // plan.ranges() and s.statRanges are read in step, so the r-th spec is judged against the
        // r-th bounds.
        const ValueSpec& value = plan.ranges()[r];
        const StatRange& bounds = s.statRanges[r];
        bool holds = false;
        for (std::size_t i = 0; i < block.size(); ++i) {
            if (!value.Holds(block[i])) continue;
            const std::int32_t number = AtLine(unit, i, [&] { return value.Read(block[i]); });
            if (InRange(number, bounds.from, bounds.to)) holds = true;
        }
        conditions.Add(holds);
    }

    // With useFilter off every unit is selected, but the enabled conditions above have still run,
    // so their errors and workValue are the same either way.
    result.selected = !s.useFilter || conditions.Selected(s.match);
    return result;
}

FilterResult FilterUnit(std::span<const std::string_view> lines, const ConversionSettings& s) {
    const RulePlan plan(s);
    // A RulePlan is built from the settings on each call, and the unit carries no line numbers, so
    // an error raised here names no line.
    return FilterUnit(UnitLines(lines), plan);
}

FilterResult FilterUnit(const UnitBlock& block, const ConversionSettings& settings) {
    // The views point into the block's own strings and are used only within this call.
    const std::vector<std::string_view> lines(block.begin(), block.end());
    return FilterUnit(lines, settings);
}

}  // namespace unitbatch
