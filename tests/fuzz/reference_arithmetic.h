#pragma once

#include <cstdint>
#include <optional>

#include "conversion_settings.h"

namespace unitbatch::fuzz {

// The change rule, computed apart from the engine's software arithmetic: the
// absolute value; the double (wrapping around in 32 bits); or the function
// with the coefficient whole + tenths / 10, each step rounded to a 64-bit
// significand (nearest, ties to even), the result rounded to the nearest
// integer (ties to even), its low 32 bits kept; a function outside the list
// keeps the value. None for a division by a zero coefficient.
//
// The steps are the x87 unit's, so the reference computes them in long double
// where that is the x87's 64-bit format at full precision. Elsewhere (arm64,
// or a unit set to round to 53 bits) it takes the engine's NewValue, which
// x87_equivalence_test holds equal to the x87 unit.
std::optional<std::int32_t> ReferenceNewValue(std::int32_t v, const ConversionSettings& s);

}  // namespace unitbatch::fuzz
