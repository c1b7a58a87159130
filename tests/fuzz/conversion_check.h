#pragma once

#include <string>

#include "fuzz_input.h"

namespace unitbatch::fuzz {

// Runs ConvertLines on the input (its rules in turn, and the clamp) entirely
// in memory and compares what it gives (its output bytes, its log and status
// lines and its findings, or the error it stops with) with the reference run
// (see ReferenceConversion), then runs it again with a unit report and
// compares the two runs and the report's units. Returns an
// empty text when everything agrees, otherwise a description of the first
// difference.
std::string CheckConversion(const FuzzInput& input);

}  // namespace unitbatch::fuzz
