#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "conversion_settings.h"
#include "units/unit_block.h"

namespace unitbatch {

struct FilterResult {
    bool selected = false;
    // The last number a range condition read (0 when none did); the change
    // stage starts from it.
    std::int32_t workValue = 0;
};

// The filter stage of the per-unit analysis. With the master switch on, a unit
// is selected when any enabled condition holds for any of its lines; with it
// off, every unit is selected. Every enabled condition is evaluated over the
// whole block, so a malformed number anywhere still raises its error.
FilterResult FilterUnit(std::span<const std::string_view> lines,
                        const ConversionSettings& settings);
FilterResult FilterUnit(const UnitBlock& block, const ConversionSettings& settings);

}  // namespace unitbatch
