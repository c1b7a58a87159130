#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "conversion_settings.h"

namespace unitbatch::fuzz {

struct ReferenceSelection {
    bool selected = false;
    // The last number the morale, cost or turns range read; 0 when none did.
    std::int32_t workValue = 0;
};

// Whether the filter selects the unit whose block is lines [first, end) (type
// line first, ownership line last), as the rules before it left them. Without the master switch
// every unit is selected; with it, one for which any (or every) enabled condition holds, none when
// no condition is enabled. A condition holds when one of the block's lines meets it. The
// conditions, each evaluated over the whole block in this order: categories, factions, the morale,
// cost and turns ranges, classes, attributes, names, the field ranges. A number a condition cannot
// read raises ReferenceFailure.
ReferenceSelection ReferenceFilter(const std::vector<std::string>& lines, std::size_t first,
                                   std::size_t end, const ConversionSettings& settings);

}  // namespace unitbatch::fuzz
