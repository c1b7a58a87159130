#pragma once

#include <cstdint>

#include "conversion_settings.h"
#include "run_observer.h"
#include "unit_block.h"

namespace unitbatch {

// The per-unit work of a run: the filter stage decides whether the unit is
// selected; for a selected unit the characteristic the settings choose
// (morale, cost or recruitment turns) gets its new value in every line that
// holds it, and each rewrite is logged. Lines are replaced in place; none is
// added, removed or reordered.
void Analyse(UnitBlock& block, const TConversionSettings& settings, RunObserver& observer);

// The change stage alone, starting from work value `v`. A characteristic index
// outside the list changes nothing.
void ChangeCharacteristic(UnitBlock& block, std::int32_t v, const TConversionSettings& settings,
                          RunObserver& observer);

}  // namespace unitbatch
