#pragma once

#include <cstdint>

#include "arithmetic/extended_float.h"
#include "conversion_settings.h"

namespace unitbatch {

// The new value for the current value `v` (a morale, a cost or recruitment
// turns) under the change rule of `settings`.
// Coefficient and function are computed with a 64-bit significand, each step
// rounded to nearest with ties to even (ExtendedFloat), and the result is
// rounded to the nearest integer, ties to even; the low 32 bits of that
// integer are kept. Doubling wraps around in 32 bits. The result is the same
// on every processor.
// A division by a zero coefficient raises "Floating point division by zero",
// or "Invalid floating point operation" when v is 0 as well.
std::int32_t NewValue(std::int32_t v, const ConversionSettings& settings);

// The coefficient whole + tenths / 10: tenths / 10 rounded to 64 bits, then
// the sum rounded to 64 bits.
ExtendedFloat ChangeOperand(std::int32_t wholePart, std::int32_t tenths);

}  // namespace unitbatch
