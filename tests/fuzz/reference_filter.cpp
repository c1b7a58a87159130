/*
 * Decides whether one unit block is selected under one rule's settings. Each enabled condition
 * scans the block's lines and pushes one outcome, in a fixed order, and the outcomes are combined
 * by the match mode at the end. Every enabled condition is evaluated before the master switch is
 * looked at, so a number that cannot be read still surfaces with the filter off. The seed ranges
 * also leave the last number they read in workValue.
 */
#include "reference_filter.h"

#include <algorithm>
#include <string>

#include "reference_fields.h"
#include "reference_lines.h"
#include "reference_values.h"

namespace unitbatch::fuzz {
namespace {

// Only these six lower-cased names can be chosen; any other category never holds.
bool CategoryChosen(const std::string& category, const ConversionSettings& s) {
    return (category == "cavalry" && s.categoryCavalry) ||
           (category == "infantry" && s.categoryInfantry) ||
           (category == "siege" && s.categorySiege) ||
           (category == "handler" && s.categoryHandler) || (category == "ship" && s.categoryShip) ||
           (category == "non_combatant" && s.categoryNonCombatant);
}

// Whether a trimmed, lower-cased text is among the list's entries, trimmed and
// lower-cased.
bool Listed(const std::string& text, const std::vector<std::string>& list) {
    // The list's entries are trimmed and lower-cased at each comparison; an empty list never
    // holds.
    return std::any_of(list.begin(), list.end(), [&](const std::string& entry) {
        return ReferenceLower(ReferenceTrim(entry)) == text;
    });
}

}  // namespace

ReferenceSelection ReferenceFilter(const std::vector<std::string>& lines, std::size_t first,
                                   std::size_t end, const ConversionSettings& s) {
    ReferenceSelection selection;
    std::vector<bool> outcomes;  // of the enabled conditions, in order

    if (s.useCategoryFilter) {
        bool holds = false;
        for (std::size_t i = first; i < end; ++i) {
            const std::string& line = lines[i];
            if (HasKeyword(line, "category") && CategoryChosen(CategoryOf(line), s)) holds = true;
        }
        outcomes.push_back(holds);
    }
    if (s.useFactionFilter) {
        bool holds = false;
        for (std::size_t i = first; i < end; ++i) {
            if (!HasKeyword(lines[i], "ownership")) continue;
            for (const std::string& entry : OwnershipEntriesOf(lines[i])) {
                // Empty entries from ",," are compared too, and match a list entry that trims to
                // nothing.
                if (Listed(ReferenceTrim(entry), s.factions)) holds = true;
            }
        }
        outcomes.push_back(holds);
    }
    // Each line holding the value overwrites workValue, across morale, cost and turns in that
    // order, so it ends as the last one read by the last enabled range that found a line.
    const auto seedRange = [&](ReferenceValue::Kind kind, std::int32_t from, std::int32_t to) {
        const ReferenceValue value{kind, {}};
        bool holds = false;
        for (std::size_t i = first; i < end; ++i) {
            if (!value.Holds(lines[i])) continue;
            selection.workValue = value.Read(lines[i], i);
            // Both bounds are inclusive; a range with from above to never holds.
            if (from <= selection.workValue && selection.workValue <= to) holds = true;
        }
        outcomes.push_back(holds);
    };
    if (s.useMoraleRange) seedRange(ReferenceValue::Kind::Morale, s.moraleFrom, s.moraleTo);
    if (s.useCostRange) seedRange(ReferenceValue::Kind::Cost, s.costFrom, s.costTo);
    if (s.useTurnsRange) seedRange(ReferenceValue::Kind::Turns, s.turnsFrom, s.turnsTo);

    if (s.useClassFilter) {
        bool holds = false;
        for (std::size_t i = first; i < end; ++i) {
            const std::string& line = lines[i];
            if (!IsLineOf(line, "class")) continue;
            // The class data is one entry, not split at commas, unlike the attributes.
            if (Listed(ReferenceLower(ReferenceTrim(LineData(line, 5))), s.classes)) holds = true;
        }
        outcomes.push_back(holds);
    }
    if (s.useAttributeFilter) {
        bool holds = false;
        for (std::size_t i = first; i < end; ++i) {
            const std::string& line = lines[i];
            if (!IsLineOf(line, "attributes")) continue;
            for (const std::string& entry : DataFields(line, 10)) {
                if (Listed(ReferenceLower(ReferenceTrim(entry)), s.attributes)) holds = true;
            }
        }
        outcomes.push_back(holds);
    }
    if (s.useNameFilter) {
        // The name comes from the block's first line only, so first must index a line.
        const std::string name = NameOf(lines[first]);
        outcomes.push_back(
            std::any_of(s.namePatterns.begin(), s.namePatterns.end(),
                        [&](const std::string& pattern) { return MatchesGlob(name, pattern); }));
    }
    for (const StatRange& range : s.statRanges) {
        const ReferenceValue value{ReferenceValue::Kind::Field, range.stat};
        bool holds = false;
        for (std::size_t i = first; i < end; ++i) {
            if (!value.Holds(lines[i])) continue;
            const std::int32_t number = value.Read(lines[i], i);
            if (range.from <= number && number <= range.to) holds = true;
        }
        outcomes.push_back(holds);
    }

    const bool any = std::find(outcomes.begin(), outcomes.end(), true) != outcomes.end();
    const bool all = std::find(outcomes.begin(), outcomes.end(), false) == outcomes.end();
    selection.selected =
        !s.useFilter || (s.match == FilterMatch::All ? !outcomes.empty() && all : any);
    return selection;
}

}  // namespace unitbatch::fuzz
