// The new-morale rules, in extended precision with ties to even.
#include "arithmetic/morale_arithmetic.h"

#include <gtest/gtest.h>

#include <limits>

#include "conversion_error.h"

namespace unitbatch {
namespace {

// The cases read the coefficient as whole + tenths / 10, so whole 1 and tenths 5 give 1.5, and
// tenths past nine carry over (2 and 15 give 3.5). absolute is only the result in Absolute mode. v
// is the morale passed in and expected is the value NewMorale must return.
struct MoraleCase {
    const char* name;
    ChangeMode mode;
    int function;
    std::int32_t whole, tenths, absolute, v, expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MoraleCase& c, std::ostream* os) { *os << c.name; }

// Only the fields the cases vary are set, and the rest keep TConversionSettings' defaults.
TConversionSettings SettingsFor(const MoraleCase& c) {
    TConversionSettings s;
    s.changeMode = c.mode;
    s.function = c.function;
    s.wholePart = c.whole;
    s.tenths = c.tenths;
    s.absoluteValue = c.absolute;
    return s;
}

class NewMoraleTest : public ::testing::TestWithParam<MoraleCase> {};

TEST_P(NewMoraleTest, Computes) {
    EXPECT_EQ(NewMorale(GetParam().v, SettingsFor(GetParam())), GetParam().expected);
}

constexpr auto F = ChangeMode::Function;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Ties go to even: 5 × 1.5 = 7.5 gives 8, 3 × 1.5 = 4.5 gives 4, 9 + 2.5 = 11.5 gives 12 and 10 +
// 2.5 = 12.5 gives 12. A negative coefficient follows the same rule, since 5 × -0.5 = -2.5 gives
// -2. Past the int32 range only the low 32 bits stay, so kMax × 2 = 4294967294 reads back as -2
// and kMin doubled is 2^32, which reads back as 0. The Extended cases rely on tenths that are not
// exact binary fractions, so their ties depend on the working precision.
INSTANTIATE_TEST_SUITE_P(
    Rules, NewMoraleTest,
    ::testing::Values(
        MoraleCase{"DefaultDoublesByMultiply", F, kMultiply, 2, 0, 10, 9, 18},
        MoraleCase{"Multiply15HalfUp", F, kMultiply, 1, 5, 10, 5, 8},
        MoraleCase{"Multiply15HalfDown", F, kMultiply, 1, 5, 10, 3, 4},
        MoraleCase{"Divide2HalfToEvenDown", F, kDivide, 2, 0, 10, 5, 2},
        MoraleCase{"Divide2HalfToEvenUp", F, kDivide, 2, 0, 10, 7, 4},
        // Cases that 53-bit double arithmetic gets wrong (32, 57, 8, 7).
        MoraleCase{"Extended15x21", F, kMultiply, 2, 1, 10, 15, 31},
        MoraleCase{"Extended25x23", F, kMultiply, 2, 3, 10, 25, 58},
        MoraleCase{"Extended9div12", F, kDivide, 1, 2, 10, 9, 7},
        MoraleCase{"Extended33div44", F, kDivide, 4, 4, 10, 33, 8},
        MoraleCase{"AddRoundsHalfToEvenUp", F, kAdd, 2, 5, 10, 9, 12},
        MoraleCase{"AddRoundsHalfToEvenDown", F, kAdd, 2, 5, 10, 10, 12},
        MoraleCase{"SubtractBelowZero", F, kSubtract, 2, 0, 10, 1, -1},
        MoraleCase{"NegativeHalfToEven", F, kMultiply, 0, -5, 10, 5, -2},
        MoraleCase{"TenthsBeyondNine", F, kMultiply, 2, 15, 10, 2, 7},
        MoraleCase{"NegativeTenths", F, kMultiply, 1, -5, 10, 9, 4},
        MoraleCase{"ZeroCoefficientMultiply", F, kMultiply, 0, 0, 10, 9, 0},
        MoraleCase{"LowBitsKeptOnOverflow", F, kMultiply, 2, 0, 10, kMax, -2},
        // Low 32 bits of 5072854615545662670, worked out with exact rational arithmetic.
        MoraleCase{"LargestProduct", F, kMultiply, kMax, kMax, 10, kMax, 1288490190},
        MoraleCase{"UnknownFunctionKeepsValue", F, 7, 2, 0, 10, 9, 9},
        MoraleCase{"AbsoluteIgnoresMorale", ChangeMode::Absolute, kMultiply, 2, 0, -4, 99, -4},
        MoraleCase{"DoubleWrapsIn32Bits", ChangeMode::Double, kDivide, 0, 0, 10, kMax, -2},
        MoraleCase{"DoubleOfMinimum", ChangeMode::Double, kDivide, 0, 0, 10, kMin, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole 0 and tenths 0 make a zero coefficient. Under division, 5 / 0 is a division by zero while
// 0 / 0 is an invalid operation, and each must raise a ConversionError of its own kind and
// message.
TEST(NewMoraleErrorTest, DivisionByZeroCoefficient) {
    TConversionSettings s;
    s.function = kDivide;
    s.wholePart = 0;
    s.tenths = 0;
    try {
        NewMorale(5, s);
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
        EXPECT_EQ(e.kind(), ConversionError::Kind::DivisionByZero);
    }
    try {
        NewMorale(0, s);
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
        EXPECT_EQ(e.kind(), ConversionError::Kind::InvalidOperation);
    }
    // A coefficient that cancels out to zero is a zero coefficient as well.
    s.wholePart = 1;
    // 1 + (-10) / 10 = 0, so division must fail here just as it does with both parts zero.
    s.tenths = -10;
    EXPECT_THROW(NewMorale(5, s), ConversionError);
}

}  // namespace
}  // namespace unitbatch
