/*
 * Computes the value a change rule gives one stat. The absolute and doubled values come out
 * directly. The function mode runs in long double steps when the platform's long double is the x87
 * extended format at full precision, and through the engine's NewValue otherwise. A division by a
 * zero coefficient yields no value.
 */
#include "reference_arithmetic.h"

#include <cmath>
#include <limits>

#include "arithmetic/value_arithmetic.h"

namespace unitbatch::fuzz {
namespace {

// Whether long double arithmetic rounds to a 64-bit significand here.
bool ExtendedLongDouble() {
    // Both checks must pass: 64 significand digits, and 1 + 2^-63 differing from 1, which fails on
    // a unit rounding to 53 bits.
    if (std::numeric_limits<long double>::digits != 64) return false;
    volatile long double one = 1;
    volatile long double ulp = 1.0L / 9223372036854775808.0L;  // 2^-63
    return one + ulp != one;
}

std::int32_t LowBits(long double integer) {
    // Going through 64 bits and then unsigned keeps only the low 32 bits, so 2^32 + 5 yields 5.
    const auto wide = static_cast<std::int64_t>(integer);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

std::int32_t Function(std::int32_t v, const ConversionSettings& s) {
    // volatile: each step is stored, and so rounded, before the next.
    volatile long double fraction = static_cast<long double>(s.tenths) / 10.0L;
    volatile long double k = static_cast<long double>(s.wholePart) + fraction;
    const long double value = v;
    volatile long double result = value;
    switch (s.function) {
        case ChangeFunction::Multiply:
            result = k * value;
            break;
        case ChangeFunction::Divide:
            result = value / k;
            break;
        case ChangeFunction::Add:
            result = k + value;
            break;
        case ChangeFunction::Subtract:
            result = value - k;
            break;
        // Function codes outside the list leave the result equal to the value.
        default:
            break;
    }
    return LowBits(std::nearbyint(static_cast<long double>(result)));
}

}  // namespace

std::optional<std::int32_t> ReferenceNewValue(std::int32_t v, const ConversionSettings& s) {
    switch (s.changeMode) {
        case ChangeMode::Absolute:
            return s.absoluteValue;
        case ChangeMode::Double:
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) * 2u);
        case ChangeMode::Function:
            break;
    }
    // Exact integer test in 64 bits, so whole -1 with tenths 10 gives -10 + 10 = 0.
    const bool zeroCoefficient = std::int64_t{s.wholePart} * 10 + s.tenths == 0;
    if (s.function == ChangeFunction::Divide && zeroCoefficient) return std::nullopt;
    if (ExtendedLongDouble()) return Function(v, s);
    return NewValue(v, s);
}

}  // namespace unitbatch::fuzz
