#pragma once

#include <QString>
#include <span>
#include <vector>

#include "conversion_settings.h"
#include "units/unit_record.h"

namespace unitbatch {

// Writes `units` to `path` as the CSV table of the companion's --report (see
// CsvReport) for a run of `rules`, its fields separated by `separator`,
// complete or not at all: an earlier file of that name stays as it was when
// writing fails. Returns the error's text, empty on success.
QString SaveUnitTable(const QString& path, const std::vector<UnitRecord>& units,
                      std::span<const ConversionSettings> rules, char separator);

}  // namespace unitbatch
