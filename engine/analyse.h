#pragma once

#include <string>
#include <string_view>

#include "conversion_settings.h"
#include "run_observer.h"
#include "unit_block.h"

namespace unitbatch {

// The per-unit work of a run: the filter stage decides whether the unit is
// selected; for a selected unit (while the characteristic is morale) every
// morale line is rewritten with the new value and each rewrite is logged.
// Lines are replaced in place; none is added, removed or reordered.
void Analyse(UnitBlock& block, const TConversionSettings& settings, RunObserver& observer);

// The change stage alone, starting from work value `v`.
void ChangeMorale(UnitBlock& block, std::int32_t v, const TConversionSettings& settings,
                  RunObserver& observer);

// Rewrites a morale line in place: its first 11 bytes as read, two blanks,
// the value (`valueText`), then everything from the first comma on.
void RewriteMoraleLine(std::string& line, std::string_view valueText);

}  // namespace unitbatch
