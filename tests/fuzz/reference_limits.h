#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "reference_lines.h"
#include "reference_values.h"

namespace unitbatch::fuzz {

// The values the game can use of one stat: [lowest, highest].
struct ReferenceLimit {
    std::int32_t lowest;
    std::int32_t highest;
};

// The limit of a value, none for a value without one: attack, charge, the
// second weapon's attack and charge, armour, defence skill and the mount's
// armour and defence at most 63; the shield at most 31; hit points at most
// 15; soldiers from 6 to 60, to 31 in a general's unit; the recruitment turns
// from 0 to 244; heat from -2 to 5; morale and both costs not below 0. Only
// the catalogue's fields have one: another field of the same line (say the
// cost line's first, read as a field) has none.
std::optional<ReferenceLimit> LimitOf(const ReferenceValue& value, bool generalUnit);

// Whether the block [first, end) is a general's unit: an attributes line of
// it has general_unit among the entries of its data, trimmed, letter case
// ignored.
bool IsGeneralUnit(const std::vector<ReferenceLine>& lines, std::size_t first, std::size_t end);

}  // namespace unitbatch::fuzz
