#pragma once

#include <cassert>
#include <cstdint>

namespace unitbatch {

// An unsigned 128-bit integer as two 64-bit words, with the two operations
// the extended-precision arithmetic needs. Written with 64-bit integers only,
// so that every compiler builds it the same way.
struct UInt128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    bool operator==(const UInt128&) const = default;
};

// The exact product a × b.
inline UInt128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLow32 = 0xFFFF'FFFFu;
    const std::uint64_t a0 = a & kLow32, a1 = a >> 32;
    const std::uint64_t b0 = b & kLow32, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Bits 32 to 95 of the product, gathered below 3 × 2^32 so nothing is lost.
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
}

struct WideQuotient {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// n / d for a divisor with its top bit set and n.high < d, so the quotient
// fits in 64 bits. Long division in two 32-bit digits, each estimated from the
// divisor's top digit and corrected (at most twice) by the next one.
inline WideQuotient DivideWide(UInt128 n, std::uint64_t d) {
    assert(d >> 63 == 1 && n.high < d);
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t d1 = d >> 32, d0 = d & (kBase - 1);
    const std::uint64_t n1 = n.low >> 32, n0 = n.low & (kBase - 1);

    // One quotient digit of (top × 2^32 + next) / d, where top < d.
    const auto digit = [&](std::uint64_t top, std::uint64_t next, std::uint64_t& rest) {
        std::uint64_t q = top / d1;
        std::uint64_t r = top - q * d1;
        // q * d0 is only formed once q < 2^32, so it cannot overflow.
        while (q >= kBase || q * d0 > ((r << 32) | next)) {
            --q;
            r += d1;
            if (r >= kBase) break;
        }
        // The true remainder is below d; the wrap-around of the unsigned
        // arithmetic cancels out.
        rest = (top << 32) + next - q * d;
        return q;
    };
    std::uint64_t middle = 0, remainder = 0;
    const std::uint64_t q1 = digit(n.high, n1, middle);
    const std::uint64_t q0 = digit(middle, n0, remainder);
    return {(q1 << 32) | q0, remainder};
}

}  // namespace unitbatch
