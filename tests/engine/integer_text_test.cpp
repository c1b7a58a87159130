// Reading and writing the 32-bit integers of unit lines.
#include "units/integer_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "conversion_error.h"

namespace unitbatch {
namespace {

// A text and the value that both ReadInteger and TryReadInteger must give for it.
struct ValidCase {
    std::string text;
    std::int32_t value;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ValidCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class ReadIntegerValidTest : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ReadIntegerValidTest, Reads) {
    // The two readers must agree: ReadInteger returns the value, and TryReadInteger returns an
    // optional holding the same value.
    EXPECT_EQ(ReadInteger(GetParam().text), GetParam().value);
    EXPECT_EQ(TryReadInteger(GetParam().text), GetParam().value);
}

// Decimal takes an optional sign, leading zeros and leading spaces. Hex follows "$", "x"/"X" or
// "0x"/"0X" in either letter case and fills the 32 bits directly, so $FFFFFFFF reads as -1 and
// 0x80000000 as the int32 minimum.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadIntegerValidTest,
    ::testing::Values(ValidCase{"0", 0}, ValidCase{"42", 42}, ValidCase{"+42", 42},
                      ValidCase{"-42", -42}, ValidCase{"-0", 0}, ValidCase{"007", 7},
                      ValidCase{"   15", 15}, ValidCase{"2147483647", 2147483647},
                      ValidCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                      ValidCase{"00000000002147483647", 2147483647}, ValidCase{"$10", 16},
                      ValidCase{"x1f", 31}, ValidCase{"X1F", 31}, ValidCase{"0x10", 16},
                      ValidCase{"0XfF", 255}, ValidCase{"$7FFFFFFF", 2147483647},
                      ValidCase{"$FFFFFFFF", -1}, ValidCase{"0x80000000", -2147483647 - 1},
                      ValidCase{"  $a", 10}));

class ReadIntegerInvalidTest : public ::testing::TestWithParam<std::string> {};

// Every rejected text must fail both ways: TryReadInteger returns an empty optional, and
// ReadInteger throws ConversionError with the InvalidInteger kind.
TEST_P(ReadIntegerInvalidTest, FailsWithWholeTextInMessage) {
    const std::string& text = GetParam();
    EXPECT_FALSE(TryReadInteger(text).has_value());
    try {
        ReadInteger(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const ConversionError& e) {
        // The message quotes the text exactly as given, so the empty text gives "'' is not a valid
        // integer value".
        EXPECT_EQ(e.message(), "'" + text + "' is not a valid integer value");
        EXPECT_EQ(e.kind(), ConversionError::Kind::InvalidInteger);
    }
}

// The rejected forms are: trailing spaces, a tab in front, a sign with no digits or followed by a
// space, fractions and exponents, and decimals outside int32 on either side. So are hex prefixes
// with no digits, nine hex digits, a sign before a hex prefix, non-hex digits, trailing letters,
// and an embedded NUL, which is built with an explicit length so the NUL is kept.
INSTANTIATE_TEST_SUITE_P(Forms, ReadIntegerInvalidTest,
                         ::testing::Values("", "   ", "5 ", "+", "-", "- 5", "1.5", "1e3",
                                           "2147483648", "-2147483649", "99999999999999999999", "$",
                                           "0x", "x", "$123456789", "-$10", "+0x10", "0xg", "\t5",
                                           "12a", std::string("1\0", 2)));

// Writing is plain decimal with a minus sign only for negatives, across the whole int32 range.
TEST(WriteIntegerTest, PlainDecimal) {
    EXPECT_EQ(WriteInteger(0), "0");
    EXPECT_EQ(WriteInteger(18), "18");
    EXPECT_EQ(WriteInteger(-1), "-1");
    EXPECT_EQ(WriteInteger(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(WriteInteger(std::numeric_limits<std::int32_t>::max()), "2147483647");
}

}  // namespace
}  // namespace unitbatch
