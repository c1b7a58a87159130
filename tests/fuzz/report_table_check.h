#pragma once

#include <string>
#include <vector>

#include "conversion_settings.h"
#include "reference_conversion.h"
#include "units/unit_record.h"

namespace unitbatch::fuzz {

// Writes a run's records as the CSV report of its rules does, with the
// separator `separator`, reads the table back and compares it with the
// reference's units: one row per unit after the header; each row's line,
// name (behind a "'" where a spreadsheet would take it for a formula),
// category and ownership; whether each rule selected the unit (one
// "selected" column, or "selected_1" to "selected_N" for several rules); and
// each value before and after. A run of one rule of the seed's
// characteristics has the seed's fixed columns, found by their names; any
// other has, after the selected columns, the before and after columns of
// every stat a rule changes, in the order of the first rule that changes
// each (a cost rule's are the cost and the custom-battle cost), then the
// same for the rebalanced stats. Returns an empty text when all agree,
// otherwise the first difference.
std::string CheckReportTable(const std::vector<UnitRecord>& records,
                             const std::vector<ReferenceUnit>& expected,
                             const std::vector<ConversionSettings>& rules, char separator);

}  // namespace unitbatch::fuzz
