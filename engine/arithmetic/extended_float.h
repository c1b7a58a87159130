#pragma once

#include <cstdint>

#include "arithmetic/wide_integer.h"

namespace unitbatch {

// A binary floating-point number with a 64-bit significand, the precision of
// the x87 extended format, computed with integer operations only, so that it
// gives the same results on every processor and under every compiler.
//
// The value is (-1)^negative × significand × 2^exponent. A nonzero value has
// the top bit of its significand set; zero has significand 0 and exponent 0,
// and keeps its sign.
//
// Each operation forms its exact result in 128 bits (with a sticky bit for
// any bits shifted out below them) and rounds it once to 64 bits, to nearest
// with ties to even, as the x87 unit does at 64-bit precision control with
// round-to-nearest. Signs of zero follow the same unit: a sum or difference
// that comes out 0 is +0, except -0 + -0 and -0 − +0, which are -0; a
// product or quotient takes the exclusive or of the signs.
//
// Range: the operations do not handle overflow, underflow or subnormal
// values. The value arithmetic only combines 32-bit integers and
// coefficients built from them, whose exponents stay within a few dozen of
// zero; every result is checked (assert) to lie inside the normal range of
// the x87 extended format, so the hardware would have rounded it the same way.
class ExtendedFloat {
  public:
    // +0.
    constexpr ExtendedFloat() = default;

    // The exact value of n.
    static ExtendedFloat FromInt32(std::int32_t n);

    bool negative() const { return negative_; }
    std::uint64_t significand() const { return significand_; }
    int exponent() const { return exponent_; }
    bool IsZero() const { return significand_ == 0; }

    friend ExtendedFloat operator+(ExtendedFloat a, ExtendedFloat b);
    friend ExtendedFloat operator-(ExtendedFloat a, ExtendedFloat b);
    friend ExtendedFloat operator*(ExtendedFloat a, ExtendedFloat b);
    // The divisor must not be zero; callers decide what division by zero means.
    friend ExtendedFloat operator/(ExtendedFloat a, ExtendedFloat b);

    // The nearest integer, ties to even. The rounded magnitude must be below
    // 2^63 (or exactly 2^63 for a negative value), where a 64-bit conversion
    // of the hardware gives the same integer.
    std::int64_t RoundToInteger() const;

    bool operator==(const ExtendedFloat&) const = default;

  private:
    ExtendedFloat(bool negative, std::uint64_t significand, int exponent)
        : negative_(negative), significand_(significand), exponent_(exponent) {}

    // exact × 2^exponent (exact nonzero, its lowest bit possibly a sticky bit
    // standing for nonzero bits below it) rounded to 64 bits.
    static ExtendedFloat Rounded(bool negative, UInt128 exact, int exponent);
    // a + b, or a − b when subtract is set.
    static ExtendedFloat Sum(ExtendedFloat a, ExtendedFloat b, bool subtract);

    bool negative_ = false;
    std::uint64_t significand_ = 0;
    int exponent_ = 0;
};

}  // namespace unitbatch
