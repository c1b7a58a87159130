#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "conversion_settings.h"
#include "units/rule_plan.h"
#include "units/unit_block.h"
#include "units/unit_lines.h"

namespace unitbatch {

struct FilterResult {
    bool selected = false;
    // The last number a range condition read (0 when none did); the change
    // stage starts from it.
    std::int32_t workValue = 0;
};

// The filter stage of the per-unit analysis. A condition holds for a unit when
// it holds for any of its lines. With the master switch on, a unit is selected
// when any enabled condition holds (FilterMatch::Any) or when every enabled
// condition holds (FilterMatch::All); with no condition enabled, no unit is.
// With the master switch off, every unit is selected. Every enabled condition
// is evaluated over the whole block, in the same order whatever the match, so
// a malformed number anywhere still raises its error. Only the unit's block is
// read, never its tail. The conditions after the seed's five (classes,
// attributes, names, field ranges) come last, in that order.
FilterResult FilterUnit(const UnitLines& unit, const RulePlan& plan);
FilterResult FilterUnit(std::span<const std::string_view> lines,
                        const ConversionSettings& settings);
FilterResult FilterUnit(const UnitBlock& block, const ConversionSettings& settings);

}  // namespace unitbatch
