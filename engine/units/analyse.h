#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "conversion_settings.h"
#include "run_observer.h"
#include "units/line_edits.h"
#include "units/unit_block.h"

namespace unitbatch {

// The per-unit work of a run: the filter stage decides whether the unit is
// selected; for a selected unit the characteristic the settings choose
// (morale, cost or recruitment turns) gets its new value in every line that
// holds it, and each rewrite is logged. Lines are replaced in place; none is
// added, removed or reordered.
//
// `lines` are the unit's lines, type line first and ownership line already
// trimmed; lines of none of the kinds the filter and the change read may be
// left out. They are only read, and each rewritten line is added to `edits`
// (cleared first). Returns whether the filter selected the unit.
bool Analyse(std::span<const std::string_view> lines, const ConversionSettings& settings,
             RunObserver& observer, LineEdits& edits);
// The same on a gathered block, whose lines are replaced in place.
bool Analyse(UnitBlock& block, const ConversionSettings& settings, RunObserver& observer);

}  // namespace unitbatch
