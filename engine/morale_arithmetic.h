#pragma once

#include <cstdint>

#include "conversion_settings.h"

namespace unitbatch {

// The new morale for current morale `v` under the change rule of `settings`.
// Coefficient and function are computed in x87 extended precision (64-bit
// significand) and rounded to the nearest integer, ties to even; the low 32
// bits of the result are kept. Doubling wraps around in 32 bits.
// A division by a zero coefficient raises "Floating point division by zero",
// or "Invalid floating point operation" when v is 0 as well.
std::int32_t NewMorale(std::int32_t v, const TConversionSettings& settings);

// The coefficient whole + tenths / 10, rounded step by step to 64 bits.
long double Coefficient(std::int32_t wholePart, std::int32_t tenths);

}  // namespace unitbatch
