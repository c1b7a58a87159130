#pragma once

#include <cstdint>
#include <span>

#include "check/finding.h"
#include "conversion_settings.h"
#include "lines/byte_stream.h"

namespace unitbatch {

// What to check a file for.
struct CheckOptions {
    // The rules of a planned run: its new values are checked too. None: the
    // file alone.
    std::span<const ConversionSettings> rules;
    // The run keeps the layout: carriage returns and Ctrl-Z bytes are
    // ordinary bytes to it, lost nowhere.
    bool keepLayout = false;
};

struct CheckCounts {
    std::uint64_t findings = 0;
    std::uint64_t units = 0;  // as a run gathers them
};

// Checks a unit file, reading it once and changing nothing, and tells `sink`
// each finding in the order of their lines (see FindingSink). The file is
// read as the layout-keeping run reads it, so that every byte is seen, and
// its lines are taken as the run would take them:
//   - Unless the layout is kept, a Ctrl-Z where a line begins ends the input
//     (EndOfInput, with what is lost from there, when anything follows the
//     Ctrl-Z), and every carriage return is dropped from its line
//     (CarriageReturn for each line with one that ends no line; one that is
//     the file's last byte ends the last line and is no finding).
//   - A unit begins at a type line. Its block goes on to the first ownership
//     line: a type line inside it starts no unit, its lines belong to the
//     unit being read (UnfinishedUnit). The input ending inside a block
//     leaves that unit unfinished (NoOwnership at its type line).
//   - The unit's tail, the lines after its ownership line up to the next type
//     line, belongs to it as in a run with rebalanced stats: its rebalanced
//     stats are checked whatever the rules, and a planned run gets the tail
//     when one of its rules takes it.
//   - Each unit's values are checked by UnitValuesCheck; a unit whose name
//     (letter case ignored) an earlier one has is a DuplicateName, naming the
//     first; a file without any unit a NoUnits.
// Lines before the first unit are read in pieces; a unit is held whole, one
// at a time. Only the names of the units are kept from unit to unit.
// A read error raises ConversionError; so does a planned run's division by a
// zero coefficient, which would stop the run.
CheckCounts CheckUnitFile(ByteSource& input, FindingSink& sink, const CheckOptions& options = {});

}  // namespace unitbatch
