#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "conversion_settings.h"
#include "line_edits.h"
#include "run_observer.h"
#include "unit_block.h"

namespace unitbatch {

// The per-unit work of a run: the filter stage decides whether the unit is
// selected; for a selected unit the characteristic the settings choose
// (morale, cost or recruitment turns) gets its new value in every line that
// holds it, and each rewrite is logged. Lines are replaced in place; none is
// added, removed or reordered.
//
// `lines` are the unit's lines (its ownership line already trimmed); they are
// only read, and each rewritten line is added to `edits` (cleared first).
void Analyse(std::span<const std::string_view> lines, const TConversionSettings& settings,
             RunObserver& observer, LineEdits& edits);
// The same on a gathered block, whose lines are replaced in place.
void Analyse(UnitBlock& block, const TConversionSettings& settings, RunObserver& observer);

}  // namespace unitbatch
