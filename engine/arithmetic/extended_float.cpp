#include "arithmetic/extended_float.h"

#include <bit>
#include <cassert>
#include <utility>

namespace unitbatch {

namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// Exponents of the normal numbers of the x87 extended format, for a value
// written as significand × 2^exponent with the significand's top bit set
// (2^-16382 up to just below 2^16384). Only assert() reads them, which a
// release build leaves out.
[[maybe_unused]] constexpr int kMinExponent = -16382 - 63;
[[maybe_unused]] constexpr int kMaxExponent = 16383 - 63;

UInt128 ShiftLeft(UInt128 x, int shift) {
    if (shift == 0) return x;
    if (shift >= 64) return {x.low << (shift - 64), 0};
    return {(x.high << shift) | (x.low >> (64 - shift)), x.low << shift};
}

// x / 2^shift, truncated, with a sticky bit: when any nonzero bit is shifted
// out, the lowest bit of the result is set. As long as the result keeps at
// least two bits below the place it is finally rounded at, it rounds as the
// exact value would (the sticky bit can neither make nor break a tie).
UInt128 ShiftRightSticky(UInt128 x, int shift) {
    if (shift == 0) return x;
    if (shift >= 128) return {0, (x.high | x.low) != 0 ? 1u : 0u};
    UInt128 kept;
    bool lost;
    if (shift >= 64) {
        const int s = shift - 64;
        kept = {0, s == 0 ? x.high : x.high >> s};
        lost = x.low != 0 || (s != 0 && (x.high << (64 - s)) != 0);
    } else {
        kept = {x.high >> shift, (x.low >> shift) | (x.high << (64 - shift))};
        lost = (x.low << (64 - shift)) != 0;
    }
    kept.low |= lost ? 1u : 0u;
    return kept;
}

}  // namespace

ExtendedFloat ExtendedFloat::FromInt32(std::int32_t n) {
    if (n == 0) return ExtendedFloat();
    const std::uint64_t magnitude =
        n < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(n))
              : static_cast<std::uint64_t>(n);
    const int shift = std::countl_zero(magnitude);
    return ExtendedFloat(n < 0, magnitude << shift, -shift);
}

ExtendedFloat ExtendedFloat::Rounded(bool negative, UInt128 exact, int exponent) {
    assert(exact.high != 0 || exact.low != 0);
    // Normalise so that bit 127 is set. The callers only pass a sticky bit
    // when this shift is at most 1, so it stays far below the rounding place.
    const int shift =
        exact.high != 0 ? std::countl_zero(exact.high) : 64 + std::countl_zero(exact.low);
    exact = ShiftLeft(exact, shift);
    // The high word is the significand; the low word is what lies below it.
    std::uint64_t significand = exact.high;
    int resultExponent = exponent - shift + 64;
    if (exact.low > kTopBit || (exact.low == kTopBit && (significand & 1) != 0)) {
        if (++significand == 0) {  // rounded up to the next power of two
            significand = kTopBit;
            ++resultExponent;
        }
    }
    assert(resultExponent >= kMinExponent && resultExponent <= kMaxExponent);
    return ExtendedFloat(negative, significand, resultExponent);
}

ExtendedFloat ExtendedFloat::Sum(ExtendedFloat a, ExtendedFloat b, bool subtract) {
    b.negative_ = b.negative_ != subtract;
    if (b.IsZero()) {
        // -0 + -0 is -0; any other sum of two zeros is +0.
        return a.IsZero() ? ExtendedFloat(a.negative_ && b.negative_, 0, 0) : a;
    }
    if (a.IsZero()) return b;
    // Normalised significands: the larger exponent is the larger magnitude.
    if (a.exponent_ < b.exponent_ ||
        (a.exponent_ == b.exponent_ && a.significand_ < b.significand_)) {
        std::swap(a, b);
    }
    // Both terms as 128-bit numbers in units of 2^(a.exponent_ - 64): a's
    // significand in the high word, b's shifted right by the exponent
    // difference. Up to a difference of 64 that shift is exact; beyond it b is
    // below 2^63 of these units, so a sticky bit for it is enough.
    const UInt128 larger{a.significand_, 0};
    const UInt128 smaller = ShiftRightSticky({b.significand_, 0}, a.exponent_ - b.exponent_);
    const int exponent = a.exponent_ - 64;
    if (a.negative_ == b.negative_) {
        UInt128 sum{larger.high + smaller.high, smaller.low};
        if (sum.high < larger.high) {  // carry out of bit 127
            sum = ShiftRightSticky(sum, 1);
            sum.high |= kTopBit;
            return Rounded(a.negative_, sum, exponent + 1);
        }
        return Rounded(a.negative_, sum, exponent);
    }
    // |a| >= |b|, and larger.low is 0, so only the high word can borrow.
    const UInt128 difference{larger.high - smaller.high - (smaller.low != 0 ? 1 : 0),
                             0 - smaller.low};
    if (difference.high == 0 && difference.low == 0) return ExtendedFloat();  // x - x is +0
    // A sticky bit is only present when b was shifted by more than 64, and
    // then the difference is above 2^126: normalising shifts it by one bit.
    return Rounded(a.negative_, difference, exponent);
}

ExtendedFloat operator+(ExtendedFloat a, ExtendedFloat b) {
    return ExtendedFloat::Sum(a, b, false);
}

ExtendedFloat operator-(ExtendedFloat a, ExtendedFloat b) { return ExtendedFloat::Sum(a, b, true); }

ExtendedFloat operator*(ExtendedFloat a, ExtendedFloat b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.IsZero() || b.IsZero()) return ExtendedFloat(negative, 0, 0);
    return ExtendedFloat::Rounded(negative, MultiplyWide(a.significand_, b.significand_),
                                  a.exponent_ + b.exponent_);
}

ExtendedFloat operator/(ExtendedFloat a, ExtendedFloat b) {
    assert(!b.IsZero());
    const bool negative = a.negative_ != b.negative_;
    if (a.IsZero()) return ExtendedFloat(negative, 0, 0);
    // The dividend is a's significand × 2^64, or × 2^63 when it is not below
    // b's, so that the quotient has exactly 64 bits (top bit set) and fits in
    // one word.
    const bool halve = a.significand_ >= b.significand_;
    const UInt128 dividend =
        halve ? UInt128{a.significand_ >> 1, a.significand_ << 63} : UInt128{a.significand_, 0};
    const int exponent = a.exponent_ - b.exponent_ - (halve ? 63 : 64);
    const WideQuotient q = DivideWide(dividend, b.significand_);
    // The exact quotient is q + r/d. For rounding it only matters whether r/d
    // is 0, below one half, one half or above, so the word below the quotient
    // stands for r/d by one value of each class. (A quotient of two 64-bit
    // significands is never exactly halfway between two 64-bit values; the
    // case is kept so that the rule reads the same as everywhere else.)
    std::uint64_t below = 0;
    if (q.remainder != 0) {
        const std::uint64_t complement = b.significand_ - q.remainder;
        below = q.remainder > complement ? kTopBit | 1 : q.remainder == complement ? kTopBit : 1;
    }
    return ExtendedFloat::Rounded(negative, {q.quotient, below}, exponent - 64);
}

std::int64_t ExtendedFloat::RoundToInteger() const {
    // Below 2^64 × 2^-65 = 1/2 in magnitude: rounds to 0.
    if (IsZero() || exponent_ <= -65) return 0;
    // A nonzero exponent of 0 or more would be 2^63 or above.
    assert(exponent_ < 0);
    const int shift = -exponent_;
    std::uint64_t whole = shift == 64 ? 0 : significand_ >> shift;
    const std::uint64_t fraction = shift == 64 ? significand_ : significand_ << (64 - shift);
    if (fraction > kTopBit || (fraction == kTopBit && (whole & 1) != 0)) ++whole;
    assert(whole < kTopBit || (negative_ && whole == kTopBit));
    return static_cast<std::int64_t>(negative_ ? 0 - whole : whole);
}

}  // namespace unitbatch
