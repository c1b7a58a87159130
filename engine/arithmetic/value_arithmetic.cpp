#include "arithmetic/value_arithmetic.h"

#include "conversion_error.h"

namespace unitbatch {

namespace {

// The low 32 bits of a rounded result, as a signed value.
std::int32_t LowBits(std::int64_t x) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(x)));
}

[[noreturn]] void ThrowDivisionByZero(std::int32_t v) {
    if (v == 0) throw ConversionError::InvalidOperation();
    throw ConversionError::DivisionByZero();
}

std::uint64_t Magnitude(std::int64_t x) {
    return x < 0 ? 0 - static_cast<std::uint64_t>(x) : static_cast<std::uint64_t>(x);
}

// The function for a whole coefficient c, in integer arithmetic.
//
// When tenths is a multiple of 10, tenths / 10 is an integer m with
// |m| <= 214748364, and c = whole + m is an integer with |c| <= 2362232012
// < 2^32. Integers below 2^64 are exact with a 64-bit significand, so both
// steps of the coefficient are exact and k = c. Then, with |v| <= 2^31:
// - multiply: |c × v| <= 2362232012 × 2^31 < 2^63 is an integer of at most
//   63 bits, so the rounded product is exact (and fits in 64 bits here);
// - add, subtract: |v ± c| < 2^33, exact as well;
// and rounding an integer to an integer changes nothing.
// - divide: let q = v / c exactly; |q| <= 2^31. Every integer and every
//   half-integer of that size is exact with 64 bits, so rounding q to 64
//   bits keeps it when q is one. Otherwise q is at least 1 / (2|c|) > 2^-33
//   away from every half-integer n + 1/2 (|2v − (2n+1)c| >= 1), while
//   rounding to 64 bits moves a value below 2^32 by at most half its unit in
//   the last place, 2^-33. So the rounded quotient is on the same side of
//   every half-integer as q, and rounds to the same integer as q itself:
//   the nearest one, a tie going to the even one.
std::int64_t WholeCoefficientFunction(ChangeFunction function, std::int32_t v, std::int64_t c) {
    switch (function) {
        case ChangeFunction::Multiply:
            return c * v;
        case ChangeFunction::Divide: {
            if (c == 0) ThrowDivisionByZero(v);
            const std::uint64_t n = Magnitude(v), d = Magnitude(c);
            std::uint64_t quotient = n / d;
            const std::uint64_t twiceRemainder = 2 * (n % d);
            if (twiceRemainder > d || (twiceRemainder == d && (quotient & 1) != 0)) ++quotient;
            const std::int64_t rounded = static_cast<std::int64_t>(quotient);
            return (v < 0) != (c < 0) ? -rounded : rounded;
        }
        case ChangeFunction::Add:
            return c + v;
        case ChangeFunction::Subtract:
            return v - c;
        default:
            return v;
    }
}

}  // namespace

ExtendedFloat ChangeOperand(std::int32_t wholePart, std::int32_t tenths) {
    const ExtendedFloat fraction = ExtendedFloat::FromInt32(tenths) / ExtendedFloat::FromInt32(10);
    return ExtendedFloat::FromInt32(wholePart) + fraction;
}

std::int32_t NewValue(std::int32_t v, const ConversionSettings& s) {
    switch (s.changeMode) {
        case ChangeMode::Absolute:
            return s.absoluteValue;
        case ChangeMode::Double:
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) * 2u);
        case ChangeMode::Function:
            break;
    }
    // A whole coefficient (the default 2.0 among them) takes the integer
    // shortcut, kept for speed. Against the extended path alone, a whole dry
    // run with the default settings runs 5.3% fewer instructions (8 MiB file,
    // 9,729 units) and takes 0.91 and 0.95 times the processor time (512 MiB,
    // 618,436 units; medians of 21 alternating pairs in two sessions, where
    // the same program against itself gives 1.00).
    if (s.tenths % 10 == 0) {
        const std::int64_t c = std::int64_t{s.wholePart} + s.tenths / 10;
        return LowBits(WholeCoefficientFunction(s.function, v, c));
    }
    // Here tenths / 10 has a nonzero tenths digit and is rounded by less than
    // 2^-36, so k is more than 0.09 away from every integer (never 0) and
    // below 2^32 in magnitude. With |v| <= 2^31 every result is then far below
    // 2^63 in magnitude (a quotient below 2.4e10), so the rounding to a 64-bit
    // integer is exact before the low 32 bits are taken.
    // Zeros carry the signs the x87 unit would give them, but no sign of zero
    // can change a result here: a zero or any value below one half in
    // magnitude, of either sign, rounds to the integer 0, and a zero
    // coefficient stops the division whatever its sign (the error depends on
    // v alone). Nor is k ever -0: a sum is -0 only when both terms are, and a
    // converted integer is +0.
    const ExtendedFloat k = ChangeOperand(s.wholePart, s.tenths);
    const ExtendedFloat value = ExtendedFloat::FromInt32(v);
    switch (s.function) {
        case ChangeFunction::Multiply:
            return LowBits((k * value).RoundToInteger());
        case ChangeFunction::Divide:
            if (k.IsZero()) ThrowDivisionByZero(v);  // kept for safety, see above
            return LowBits((value / k).RoundToInteger());
        case ChangeFunction::Add:
            return LowBits((k + value).RoundToInteger());
        case ChangeFunction::Subtract:
            return LowBits((value - k).RoundToInteger());
        default:
            return v;
    }
}

}  // namespace unitbatch
