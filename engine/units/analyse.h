#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "conversion_settings.h"
#include "units/change_record.h"
#include "units/line_edits.h"
#include "units/rule_plan.h"
#include "units/unit_block.h"
#include "units/unit_lines.h"

namespace unitbatch {

// What the analysis of one unit did: the lines it rewrote, and a record of
// each number it rewrote, in the order of the lines and, within a line, of the
// values. Kept from unit to unit so that buffers are reused.
struct UnitChanges {
    LineEdits edits;
    std::vector<ChangeRecord> records;

    // The analysis's own: each number it read from a line that holds a value
    // the rule changes, in the order of lines and values.
    struct Holding {
        std::size_t line;
        std::size_t value;
        std::int32_t number;
    };
    std::vector<Holding> holdings;
};

// The per-unit work of a rule: the filter stage decides whether the unit is
// selected; for a selected unit, the values the rule changes (see RulePlan)
// get their new numbers in every line that holds them. Each value is computed
// from the last line of the stretch that holds it; for the seed's
// characteristics, a unit without such a line computes its first value from
// the filter's work value all the same (and so fails a division by zero),
// while a field's unit without one is left alone. With rebalanced stats on,
// the lines of the unit's tail after its first rebalance_statblock line change
// the same way, from their own values. Lines are replaced in place; none is
// added, removed or reordered.
//
// Every line is read and every value computed before anything is rewritten,
// so an error leaves the unit as it was and records nothing. An error that a
// line causes names it when the unit knows its line numbers: a number that
// cannot be read names its line, a division by a zero coefficient the unit's
// type line.
//
// The unit's lines are only read; `changes` is cleared, then gets each
// rewritten line and each record. Returns whether the filter selected the
// unit. `keepLayout`: a morale line keeps its spacing (see ValueSpec). When
// the plan clamps, a new value outside the game's limits is cut to the limit
// (a general's unit has its own; see StatLimits), and its record says so.
bool Analyse(const UnitLines& unit, const RulePlan& plan, bool keepLayout, UnitChanges& changes);

// The same on a gathered block, whose lines are replaced in place; the lines
// from `tailFrom` on are its tail. `records`, when given, gets the records.
bool Analyse(UnitBlock& block, const ConversionSettings& settings,
             std::vector<ChangeRecord>* records = nullptr,
             std::size_t tailFrom = std::numeric_limits<std::size_t>::max());

}  // namespace unitbatch
