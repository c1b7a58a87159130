#pragma once

#include <string>
#include <string_view>

#include "check/finding.h"

namespace unitbatch {

// The word of a finding's kind, as the companion prints it: unfinished-unit,
// end-of-input, carriage-return, no-ownership, no-units, number, limit,
// duplicate-name, fields.
std::string_view FindingKindWord(FindingKind kind) noexcept;

// What a finding says, in Russian, in one line: the units by name and type
// line, the stat by its caption, keyword and field, the limit as bounds.
std::string FindingMessage(const Finding& finding);

// The finding as compilers print theirs, so that editors can go to the line:
// "<input>:<line>: <kind>: <message>", without a line end.
std::string FindingLine(std::string_view input, const Finding& finding);

}  // namespace unitbatch
