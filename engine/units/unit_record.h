#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "units/unit_block.h"

namespace unitbatch {

// What a run reports about one unit block. The fields are read leniently: a
// field that is missing from the block or cannot be read stays empty, and
// never raises an error (the conversion keeps its own rules for that). When a
// block holds a kind of line more than once, the last such line counts, as it
// does for the change stage.
struct UnitRecord {
    std::uint64_t typeLineNumber = 0;  // counted from 1
    std::string name;                  // the type line after "type", trimmed, bytes as read
    std::string category;              // the category value (trimmed, lower-cased)
    std::string ownership;             // the non-empty ownership entries, joined by a blank
    std::optional<std::int32_t> moraleBefore;
    std::optional<std::int32_t> moraleAfter;  // only when the run rewrote the morale
    std::optional<std::int32_t> recruitmentTurns;
    std::optional<std::int32_t> cost;
    bool selected = false;  // whether the filter selected the unit
};

// Fills in every field but `moraleAfter` and `selected` from a block as read.
UnitRecord ReadUnitRecord(const UnitBlock& block, std::uint64_t typeLineNumber);

// The morale of the block's last morale line, or none when there is no such
// line or its number cannot be read.
std::optional<std::int32_t> LastMorale(const UnitBlock& block);

}  // namespace unitbatch
