#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "units/change_record.h"
#include "units/unit_lines.h"
#include "units/value_spec.h"

namespace unitbatch {

// A number as read, and as written when the run rewrote it.
struct ValueBeforeAfter {
    std::optional<std::int32_t> before;
    std::optional<std::int32_t> after;
};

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
    // The fields the report follows (see ReadUnitRecord), in its order.
    std::vector<ValueBeforeAfter> fields;
};

// What a run reports about one unit block. The fields are read leniently: a
// field that is missing from the block or cannot be read stays empty, and
// never raises an error (the conversion keeps its own rules for that).
struct UnitRecord : StatValues {
    std::uint64_t typeLineNumber = 0;  // counted from 1
    std::string name;                  // the type line's data (no comment), trimmed, bytes as read
    std::string category;              // the category value (trimmed, lower-cased)
    std::string ownership;             // the non-empty ownership entries, joined by a blank
    // Whether the run took the unit's tail (rebalanced stats on) and it holds
    // a rebalance_statblock line; `rebalanced` then has the values of the
    // stat lines after it.
    bool hasRebalancedStats = false;
    StatValues rebalanced;
    bool selected = false;             // whether a rule's filter selected the unit
    std::vector<bool> selectedByRule;  // whether each rule's filter did
};

// Fills in every field but the values after the change and `selected` from a
// unit as read (see UnitLines; lines of the kinds the analysis reads suffice),
// with the values of `fields` (each a ValueKind::Field) beside the seed's own.
UnitRecord ReadUnitRecord(const UnitLines& unit, std::uint64_t typeLineNumber,
                          std::span<const ValueSpec> fields = {});

// Fills in the values after the change from the records of what the run
// rewrote in the unit; the last record of a value counts.
void TakeValuesAfter(UnitRecord& record, std::span<const ChangeRecord> changes,
                     std::span<const ValueSpec> fields = {});

}  // namespace unitbatch
