#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "conversion_settings.h"
#include "run_observer.h"
#include "units/line_edits.h"
#include "units/unit_block.h"
#include "units/unit_lines.h"

namespace unitbatch {

// The per-unit work of a run: the filter stage decides whether the unit is
// selected; for a selected unit the characteristic the settings choose
// (morale, cost or recruitment turns) gets its new value in every line that
// holds it, and each rewrite is logged. The cost is the campaign cost and, in
// lines that have one, the custom-battle cost, each computed from its own old
// value. With rebalanced stats on, the lines of the unit's tail after its
// first rebalance_statblock line change the same way, from their own values,
// when at least one of them holds the characteristic; their log lines end in
// " (rebalance_statblock)". Lines are replaced in place; none is added,
// removed or reordered.
//
// Every line is read and every value computed before anything is rewritten or
// logged, so an error leaves the unit as it was and logs nothing. An error
// that a line causes names it when the unit knows its line numbers: a number
// that cannot be read names its line, a division by a zero coefficient the
// unit's type line.
//
// The unit's lines are only read; each rewritten line is added to `edits`
// (cleared first). Returns whether the filter selected the unit.
bool Analyse(const UnitLines& unit, const ConversionSettings& settings, RunObserver& observer,
             LineEdits& edits);
// The same for a unit without a tail or line numbers.
bool Analyse(std::span<const std::string_view> lines, const ConversionSettings& settings,
             RunObserver& observer, LineEdits& edits);
// The same on a gathered block, whose lines are replaced in place; the lines
// from `tailFrom` on are its tail.
bool Analyse(UnitBlock& block, const ConversionSettings& settings, RunObserver& observer,
             std::size_t tailFrom = std::numeric_limits<std::size_t>::max());

}  // namespace unitbatch
