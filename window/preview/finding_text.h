#pragma once

#include <QString>
#include <cstdint>

#include "check/finding.h"
#include "units/stat_limits.h"

namespace unitbatch {

// What a finding says, in the window's language, in one line: in Russian the
// words of the companion's FindingMessage, letter for letter; in English
// their translation. Unit names and the texts quoted from the file are
// shown as read (DecodeUnitText).
QString FindingText(const Finding& finding);

// A value's caption with its keyword and field, "Атака (stat_pri 1)", and
// " (rebalance_statblock)" after it for a rebalanced stat.
QString ValueText(ValueKind kind, const StatField* field, bool rebalanced);

// The bounds of a limit: "не больше 63", "от 6 до 60", and for a general's
// unit whose bound differs "... у юнита полководца".
QString LimitText(const StatLimit& limit, bool general);

}  // namespace unitbatch
