#include "morale_arithmetic.h"

#include <cmath>
#include <limits>

#include "conversion_error.h"

namespace unitbatch {

static_assert(std::numeric_limits<long double>::digits == 64,
              "morale arithmetic needs the x87 80-bit extended format");

namespace {

// Rounds to the nearest integer, halves to even (the default rounding mode),
// and keeps the low 32 bits. The operands keep the value far inside the
// 64-bit range: |k| <= 2^31 * 1.1 and |k| >= 0.1 when it is not 0.
std::int32_t RoundToInt32(long double x) {
    const long long rounded = std::llrint(x);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(rounded));
}

}  // namespace

long double Coefficient(std::int32_t wholePart, std::int32_t tenths) {
    // volatile keeps each step a separate, rounded x87 operation.
    volatile long double fraction = static_cast<long double>(tenths) / 10.0L;
    volatile long double k = static_cast<long double>(wholePart) + fraction;
    return k;
}

std::int32_t NewMorale(std::int32_t v, const TConversionSettings& s) {
    switch (s.changeMode) {
        case ChangeMode::Absolute:
            return s.absoluteValue;
        case ChangeMode::Double:
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) * 2u);
        case ChangeMode::Function:
            break;
    }
    const long double k = Coefficient(s.wholePart, s.tenths);
    const long double value = static_cast<long double>(v);
    switch (s.function) {
        case kMultiply:
            return RoundToInt32(k * value);
        case kDivide:
            if (k == 0.0L) {
                if (v == 0) throw ConversionError::InvalidOperation();
                throw ConversionError::DivisionByZero();
            }
            return RoundToInt32(value / k);
        case kAdd:
            return RoundToInt32(k + value);
        case kSubtract:
            return RoundToInt32(value - k);
        default:
            return v;
    }
}

}  // namespace unitbatch
