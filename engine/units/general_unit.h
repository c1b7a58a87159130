#pragma once

#include <span>
#include <string_view>

namespace unitbatch {

// Whether a unit is a general's: general_unit is an entry of one of its
// attributes lines (the comma-separated pieces of the line's data, trimmed,
// letter case ignored), a line of the keyword by the rule of LineKeyword.
// `block` is the unit's block, as the filter reads it.
bool IsGeneralUnit(std::span<const std::string_view> block);

}  // namespace unitbatch
