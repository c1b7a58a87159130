#pragma once

#include <QString>

#include "conversion_settings.h"

namespace unitbatch {

// One rule in a line, as the list of rules shows it: the stat and its change,
// the filter's conditions, and how they combine when there are several, for
// example "Атака +2 · кавалерия, romans_julii · все условия". In the window's
// language.
QString RuleSummary(const ConversionSettings& rule);

}  // namespace unitbatch
