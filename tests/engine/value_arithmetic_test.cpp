// The new-morale rules, in extended precision with ties to even.
#include "arithmetic/value_arithmetic.h"

#include <gtest/gtest.h>

#include <limits>

#include "conversion_error.h"

namespace unitbatch {
namespace {

// One row: the change mode and function, the coefficient as whole + tenths / 10, the result for
// Absolute mode, the input v and the expected result.
struct ValueCase {
    const char* name;
    ChangeMode mode;
    ChangeFunction function;
    std::int32_t whole, tenths, absolute, v, expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

// Only these five fields are set; every other setting keeps its default.
ConversionSettings SettingsFor(const ValueCase& c) {
    ConversionSettings s;
    s.changeMode = c.mode;
    s.function = c.function;
    s.wholePart = c.whole;
    s.tenths = c.tenths;
    s.absoluteValue = c.absolute;
    return s;
}

class NewValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NewValueTest, Computes) {
    EXPECT_EQ(NewValue(GetParam().v, SettingsFor(GetParam())), GetParam().expected);
}

// Short name so the rows below fit on a line.
constexpr auto F = ChangeMode::Function;
// kMin and kMax feed the wrap-around cases: 2 × kMax = 2^32 − 2, whose low 32 bits read as −2, and
// 2 × kMin = −2^32, whose low 32 bits are 0.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Traces: 1.5 × 5 = 7.5 goes to even 8, and 1.5 × 3 = 4.5 to 4; 5 / 2 = 2.5 gives 2, and 7 / 2 =
// 3.5 gives 4; 2.5 + 9 = 11.5 and 2.5 + 10 = 12.5 both give 12; 0 − 0.5 = −0.5, times 5 is −2.5,
// giving −2; 2 + 15/10 = 3.5, times 2 is 7; 1 − 0.5 = 0.5, times 9 is 4.5, giving 4; 1 − 2 = −1.
INSTANTIATE_TEST_SUITE_P(
    Rules, NewValueTest,
    ::testing::Values(
        ValueCase{"DefaultDoublesByMultiply", F, ChangeFunction::Multiply, 2, 0, 10, 9, 18},
        ValueCase{"Multiply15HalfUp", F, ChangeFunction::Multiply, 1, 5, 10, 5, 8},
        ValueCase{"Multiply15HalfDown", F, ChangeFunction::Multiply, 1, 5, 10, 3, 4},
        ValueCase{"Divide2HalfToEvenDown", F, ChangeFunction::Divide, 2, 0, 10, 5, 2},
        ValueCase{"Divide2HalfToEvenUp", F, ChangeFunction::Divide, 2, 0, 10, 7, 4},
        // Cases that 53-bit double arithmetic gets wrong (32, 57, 8, 7).
        ValueCase{"Extended15x21", F, ChangeFunction::Multiply, 2, 1, 10, 15, 31},
        ValueCase{"Extended25x23", F, ChangeFunction::Multiply, 2, 3, 10, 25, 58},
        ValueCase{"Extended9div12", F, ChangeFunction::Divide, 1, 2, 10, 9, 7},
        ValueCase{"Extended33div44", F, ChangeFunction::Divide, 4, 4, 10, 33, 8},
        ValueCase{"AddRoundsHalfToEvenUp", F, ChangeFunction::Add, 2, 5, 10, 9, 12},
        ValueCase{"AddRoundsHalfToEvenDown", F, ChangeFunction::Add, 2, 5, 10, 10, 12},
        ValueCase{"SubtractBelowZero", F, ChangeFunction::Subtract, 2, 0, 10, 1, -1},
        ValueCase{"NegativeHalfToEven", F, ChangeFunction::Multiply, 0, -5, 10, 5, -2},
        ValueCase{"TenthsBeyondNine", F, ChangeFunction::Multiply, 2, 15, 10, 2, 7},
        ValueCase{"NegativeTenths", F, ChangeFunction::Multiply, 1, -5, 10, 9, 4},
        ValueCase{"ZeroCoefficientMultiply", F, ChangeFunction::Multiply, 0, 0, 10, 9, 0},
        ValueCase{"LowBitsKeptOnOverflow", F, ChangeFunction::Multiply, 2, 0, 10, kMax, -2},
        // Low 32 bits of 5072854615545662670, worked out with exact rational arithmetic.
        ValueCase{"LargestProduct", F, ChangeFunction::Multiply, kMax, kMax, 10, kMax, 1288490190},
        ValueCase{"UnknownFunctionKeepsValue", F, static_cast<ChangeFunction>(7), 2, 0, 10, 9, 9},
        ValueCase{"AbsoluteIgnoresMorale", ChangeMode::Absolute, ChangeFunction::Multiply, 2, 0, -4,
                  99, -4},
        ValueCase{"DoubleWrapsIn32Bits", ChangeMode::Double, ChangeFunction::Divide, 0, 0, 10, kMax,
                  -2},
        ValueCase{"DoubleOfMinimum", ChangeMode::Double, ChangeFunction::Divide, 0, 0, 10, kMin,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// A zero divisor coefficient throws ConversionError, and its kind depends on v: a nonzero v over 0
// gives DivisionByZero, while 0 / 0 gives InvalidOperation.
TEST(NewValueErrorTest, DivisionByZeroCoefficient) {
    ConversionSettings s;
    s.function = ChangeFunction::Divide;
    s.wholePart = 0;
    s.tenths = 0;
    try {
        NewValue(5, s);
        // Reached only if NewValue returns instead of throwing.
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
        EXPECT_EQ(e.kind(), ConversionError::Kind::DivisionByZero);
    }
    try {
        NewValue(0, s);
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
        EXPECT_EQ(e.kind(), ConversionError::Kind::InvalidOperation);
    }
    // A coefficient that cancels out to zero is a zero coefficient as well.
    s.wholePart = 1;
    // 1 + (−10) / 10 = 0.
    s.tenths = -10;
    EXPECT_THROW(NewValue(5, s), ConversionError);
}

}  // namespace
}  // namespace unitbatch
