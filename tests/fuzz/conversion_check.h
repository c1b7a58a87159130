#pragma once

#include <string>

#include "fuzz_input.h"

namespace unitbatch::fuzz {

// Runs ConvertLines on the input entirely in memory and compares the result
// with the reference reading, then runs it again with a unit report, which
// takes the loop that reads line by line, and compares the two runs. Returns
// an empty text when every rule holds, otherwise a description of the first
// rule broken.
std::string CheckConversion(const FuzzInput& input);

}  // namespace unitbatch::fuzz
