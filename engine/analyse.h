#pragma once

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

// The rewritten form of a morale line: its first 11 bytes as read, two blanks,
// the value, then everything from the first comma on.
std::string RewriteMoraleLine(const std::string& line, std::int32_t value);

}  // namespace unitbatch
