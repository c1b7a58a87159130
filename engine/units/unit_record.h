#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "conversion_settings.h"
#include "units/line_edits.h"
#include "units/unit_lines.h"

namespace unitbatch {

// A unit's stat values: each as read, and as written when the run rewrote it.
// When several lines hold a value, the last one counts, as for the change.
struct StatValues {
    std::optional<std::int32_t> moraleBefore;
    std::optional<std::int32_t> moraleAfter;
    std::optional<std::int32_t> recruitmentTurns;
    std::optional<std::int32_t> recruitmentTurnsAfter;
    std::optional<std::int32_t> cost;  // the campaign cost
    std::optional<std::int32_t> costAfter;
    // The sixth field of the last cost line that has one.
    std::optional<std::int32_t> customBattleCost;
    std::optional<std::int32_t> customBattleCostAfter;
};

// What a run reports about one unit block. The fields are read leniently: a
// field that is missing from the block or cannot be read stays empty, and
// never raises an error (the conversion keeps its own rules for that).
struct UnitRecord : StatValues {
    std::uint64_t typeLineNumber = 0;  // counted from 1
    std::string name;                  // the type line after "type", trimmed, bytes as read
    std::string category;              // the category value (trimmed, lower-cased)
    std::string ownership;             // the non-empty ownership entries, joined by a blank
    // Whether the run took the unit's tail (rebalanced stats on) and it holds
    // a rebalance_statblock line; `rebalanced` then has the values of the
    // stat lines after it.
    bool hasRebalancedStats = false;
    StatValues rebalanced;
    bool selected = false;  // whether the filter selected the unit
};

// Fills in every field but the values after the change and `selected` from a
// unit as read (see UnitLines; lines of the kinds the analysis reads suffice).
UnitRecord ReadUnitRecord(const UnitLines& unit, std::uint64_t typeLineNumber);

// Fills in the values after the change of the characteristic, from the
// unit's lines with `edits` (what the analysis rewrote) applied.
void ReadValuesAfter(UnitRecord& record, const UnitLines& unit, const LineEdits& edits,
                     Characteristic characteristic);

}  // namespace unitbatch
