// The 128-bit multiply and divide of the extended-precision arithmetic,
// checked against the compiler's own 128-bit integers where it has them.
#include "arithmetic/wide_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "split_mix64.h"

namespace unitbatch {
namespace {

#if defined(__SIZEOF_INT128__)

// __extension__ keeps pedantic builds quiet about the compiler-specific __int128, which serves
// here only as the reference.
__extension__ typedef unsigned __int128 Native128;

// The high word goes into the top 64 bits and the low word into the bottom 64.
Native128 ToNative(UInt128 x) { return (static_cast<Native128>(x.high) << 64) | x.low; }

// Values next to the boundaries of the 32-bit digits the division works
// with, where its quotient estimate needs correcting, and random ones.
class WideOperands {
  public:
    // One draw in four (z % 4 == 0) takes an edge value and XORs its low two bits with (z >> 8) %
    // 4. For example, 0xFFFF'FFFF can become anything from 0xFFFF'FFFC to 0xFFFF'FFFF. The rest
    // return z unchanged.
    std::uint64_t Next() {
        const std::uint64_t z = random_.Next();
        static constexpr std::uint64_t kEdges[] = {0,
                                                   1,
                                                   0xFFFF'FFFFu,
                                                   0x1'0000'0000u,
                                                   0x8000'0000'0000'0000u,
                                                   0x8000'0000'FFFF'FFFFu,
                                                   0x8000'0001'0000'0000u,
                                                   0xFFFF'FFFF'0000'0000u,
                                                   0xFFFF'FFFF'FFFF'FFFFu,
                                                   0xFFFF'FFFE'FFFF'FFFFu};
        switch (z % 4) {
            case 0:
                return kEdges[(z >> 2) % std::size(kEdges)] ^ ((z >> 8) % 4);
            default:
                return z;
        }
    }

  private:
    // A fixed seed gives the same sequence on every run, so a failure repeats.
    testing::SplitMix64 random_{0x0123'4567'89AB'CDEFu};
};

TEST(WideIntegerTest, MultiplyIsExact) {
    WideOperands operands;
    for (int i = 0; i < 1000000; ++i) {
        const std::uint64_t a = operands.Next(), b = operands.Next();
        // ASSERT ends the loop at the first mismatch instead of reporting up to a million, and the
        // message shows the operands.
        ASSERT_TRUE(ToNative(MultiplyWide(a, b)) == static_cast<Native128>(a) * b)
            << a << " * " << b;
    }
}

TEST(WideIntegerTest, DivideGivesQuotientAndRemainder) {
    WideOperands operands;
    for (int i = 0; i < 1000000; ++i) {
        // Setting the top bit keeps every divisor at 2^63 or above.
        const std::uint64_t d = operands.Next() | 0x8000'0000'0000'0000u;
        std::uint64_t high = operands.Next();
        // high < d keeps n below d × 2^64, so the quotient fits in 64 bits. On even i the high
        // word is d − 1, the largest it may be; on odd i it is high % d.
        if (high >= d) high = i % 2 == 0 ? d - 1 : high % d;
        const UInt128 n{high, operands.Next()};
        const WideQuotient q = DivideWide(n, d);
        ASSERT_TRUE(q.quotient == ToNative(n) / d && q.remainder == ToNative(n) % d)
            << high << ":" << n.low << " / " << d;
    }
}

#else

// With no native type to compare against, the test reports itself as skipped rather than passing.
TEST(WideIntegerTest, NeedsNative128BitIntegersToCompareWith) {
    GTEST_SKIP() << "no 128-bit integer type in this compiler";
}

#endif

}  // namespace
}  // namespace unitbatch
