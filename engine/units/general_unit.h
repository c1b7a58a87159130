#pragma once

#include <span>
#include <string_view>

namespace unitbatch {

// Whether a unit is a general's: general_unit is an entry of one of its
// attributes lines (the comma-separated pieces of the line's data, trimmed,
// letter case ignored), a line of the keyword by the rule of LineKeyword.
// `block` is the unit's block, as the filter reads it.
bool IsGeneralUnit(std::span<const std::string_view> block);

// Whether an attributes line (one of the keyword by that rule) has
// general_unit among its entries.
bool NamesGeneralUnit(std::string_view attributesLine) noexcept;

}  // namespace unitbatch
