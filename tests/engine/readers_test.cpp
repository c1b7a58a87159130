// Line kinds, the column-based field readers and xSubstr.
#include <gtest/gtest.h>

#include "conversion_error.h"
#include "units/field_readers.h"
#include "units/field_rewriters.h"
#include "units/line_kinds.h"
#include "units/text_ops.h"
#include "units/x_substr.h"

namespace unitbatch {
namespace {

// Holds one input line and the expected answer of each of the five line-kind predicates.
struct KindCase {
    std::string line;
    bool type, ownership, category, morale, cost;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.line); }

class LineKindTest : public ::testing::TestWithParam<KindCase> {};

// The cases show the keyword is matched as a prefix at the very first byte, without regard to
// case. "typeface", "types of units" and "stat_costs" still count as keyword lines. A leading
// space or tab, a line shorter than the keyword, or "stat_mentax" does not.
TEST_P(LineKindTest, RecognisesKeywordInColumnOneWhateverItsCase) {
    const KindCase& c = GetParam();
    EXPECT_EQ(IsTypeLine(c.line), c.type);
    EXPECT_EQ(IsOwnershipLine(c.line), c.ownership);
    EXPECT_EQ(IsCategoryLine(c.line), c.category);
    EXPECT_EQ(IsMoraleLine(c.line), c.morale);
    EXPECT_EQ(IsCostLine(c.line), c.cost);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineKindTest,
    ::testing::Values(KindCase{"type             sample", true, false, false, false, false},
                      KindCase{"TYPE x", true, false, false, false, false},
                      KindCase{"Type", true, false, false, false, false},
                      KindCase{"types of units", true, false, false, false, false},
                      KindCase{"typeface", true, false, false, false, false},
                      KindCase{" type x", false, false, false, false, false},
                      KindCase{"\ttype x", false, false, false, false, false},
                      KindCase{"typ", false, false, false, false, false},
                      KindCase{"", false, false, false, false, false},
                      KindCase{"ownership", false, true, false, false, false},
                      KindCase{"OwnerShip  a, b", false, true, false, false, false},
                      KindCase{"category    cavalry", false, false, true, false, false},
                      KindCase{"stat_mental 9, x", false, false, false, true, false},
                      KindCase{"STAT_MENTAL 7,x", false, false, false, true, false},
                      KindCase{"stat_cost 1, 2", false, false, false, false, true},
                      KindCase{"stat_costs 1, 2", false, false, false, false, true},
                      KindCase{"stat_mentax 9, x", false, false, false, false, false}));

// The value is taken from column 9 on, right after the eight bytes of "category". It is trimmed of
// bytes up to 32 at both ends, so the trailing \x01 goes too, and then lower-cased. A line with
// nothing after the keyword gives an empty value.
TEST(CategoryValueTest, TrimsAndLowerCasesFromColumnNine) {
    EXPECT_EQ(CategoryValue("category    cavalry"), "cavalry");
    EXPECT_EQ(CategoryValue("Category  Cavalry"), "cavalry");
    EXPECT_EQ(CategoryValue("category    cavalry \t \x01"), "cavalry");
    EXPECT_EQ(CategoryValue("category"), "");
    // Column 9 follows the keyword directly: nothing of it is skipped.
    EXPECT_EQ(CategoryValue("categoryX"), "x");
}

// value is checked only when error is empty.
struct NumberFieldCase {
    std::string line;
    std::string error;  // empty when the reading succeeds
    int value;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const NumberFieldCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.line);
}

class MoraleReaderTest : public ::testing::TestWithParam<NumberFieldCase> {};

// The text runs from column 12 up to the first comma and is trimmed first. "$1F" and "0X1F" both
// read as hexadecimal 31. With no comma, or with the comma at column 12 as in "stat_mental,9,",
// the text is empty. A blank inside the digits is refused, and the quoted text in the message is
// lower-cased, so "ABC" shows as 'abc'.
TEST_P(MoraleReaderTest, ReadsBetweenColumnTwelveAndFirstComma) {
    const NumberFieldCase& c = GetParam();
    if (c.error.empty()) {
        EXPECT_EQ(ReadMorale(c.line), c.value);
    } else {
        try {
            ReadMorale(c.line);
            FAIL() << "no error for " << c.line;
        } catch (const ConversionError& e) {
            // The error carries both the message quoting the field's text and the InvalidInteger
            // kind.
            EXPECT_EQ(e.what(), c.error);
            EXPECT_EQ(e.kind(), ConversionError::Kind::InvalidInteger);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MoraleReaderTest,
    ::testing::Values(
        NumberFieldCase{"stat_mental      9, x, y", "", 9},
        NumberFieldCase{"stat_mental 12,x", "", 12}, NumberFieldCase{"stat_mental\t-3\t,x", "", -3},
        NumberFieldCase{"stat_mental  $1F, x", "", 31},
        NumberFieldCase{"stat_mental  0X1F, x", "", 31},
        NumberFieldCase{"stat_mental  9", "'' is not a valid integer value", 0},
        NumberFieldCase{"stat_mental,9,", "'' is not a valid integer value", 0},
        NumberFieldCase{"stat_mental 1 2, x", "'1 2' is not a valid integer value", 0},
        NumberFieldCase{"stat_mental  ABC, x", "'abc' is not a valid integer value", 0}));

// The turns are the text before the first comma, and the cost is the text between the first and
// second commas: "1, 460, 160" gives 1 turn and a cost of 460.
TEST(CostReaderTest, ReadsTurnsBeforeFirstCommaAndCostBetweenFirstTwo) {
    EXPECT_EQ(ReadRecruitmentTurns("stat_cost        1, 460, 160"), 1);
    EXPECT_EQ(ReadCost("stat_cost        1, 460, 160"), 460);
    EXPECT_EQ(ReadRecruitmentTurns("stat_cost 2, 300"), 2);
}

TEST(CostReaderTest, MissingFieldsFailWithEmptyText) {
    const char* kEmpty = "'' is not a valid integer value";
    // "stat_cost 2" has no comma and "stat_cost 2, 300" has no second one, so in both the cost
    // slice is empty and the message quotes ''.
    for (const char* line : {"stat_cost 2", "stat_cost 2, 300"}) {
        try {
            ReadCost(line);
            FAIL() << line;
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), kEmpty);
        }
    }
    try {
        ReadRecruitmentTurns("stat_cost 2");
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), kEmpty);
    }
}

// The text after the keyword is split at every comma. Space bytes are removed and each entry is
// lower-cased, so there is always one entry more than there are commas. A bare keyword or a
// trailing comma therefore gives an empty entry, and "Egypt, SLAVE," gives three.
TEST(OwnershipEntriesTest, SplitsAtCommasDroppingBlanks) {
    using V = std::vector<std::string>;
    EXPECT_EQ(OwnershipEntries("ownership        romans_julii, greek_cities,  slave"),
              (V{"romans_julii", "greek_cities", "slave"}));
    EXPECT_EQ(OwnershipEntries("ownership"), (V{""}));
    EXPECT_EQ(OwnershipEntries("ownership a,,b"), (V{"a", "", "b"}));
    EXPECT_EQ(OwnershipEntries("ownership Egypt, SLAVE,"), (V{"egypt", "slave", ""}));
    // Blanks inside a name are dropped; a tab inside is kept.
    EXPECT_EQ(OwnershipEntries("ownership gre ek,a\tb  "), (V{"greek", "a\tb"}));
}

// Holds the arguments of xSubstr(s, sub, n) and the 1-based position expected back.
struct SubstrCase {
    std::string s, sub;
    int n, expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SubstrCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.s) << " " << ::testing::PrintToString(c.sub) << " " << c.n;
}

class XSubstrTest : public ::testing::TestWithParam<SubstrCase> {};

// The cases show what xSubstr returns: the 1-based position of the n-th match, or of the last
// match when there are fewer than n or n is below 1. It returns 0 when sub is empty or not found.
// Matches may overlap: "aa" in "aaa" matches at 1 and 2. Matching is case-sensitive, so "Ab" in
// "xAbab" is skipped and the answer is 4.
TEST_P(XSubstrTest, FindsNthOccurrenceOrLast) {
    const SubstrCase& c = GetParam();
    EXPECT_EQ(xSubstr(c.s, c.sub, c.n), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, XSubstrTest,
    ::testing::Values(SubstrCase{"a,b,c", ",", 1, 2}, SubstrCase{"a,b,c", ",", 2, 4},
                      SubstrCase{"a,b,c", ",", 3, 4}, SubstrCase{"abc", ",", 1, 0},
                      SubstrCase{"abc", "", 1, 0}, SubstrCase{"aaa", "aa", 2, 2},
                      SubstrCase{"a,b,c", ",", 0, 4}, SubstrCase{"a,b,c", ",", -1, 4},
                      SubstrCase{"a", "abc", 1, 0}, SubstrCase{"xAbab", "ab", 1, 4},
                      SubstrCase{",", ",", 1, 1}));

TEST(TextOpsTest, TrimAndSlice) {
    // The explicit length 9 keeps the leading NUL in the string. Trim removes it along with every
    // other byte from 0 to 32 at both ends.
    EXPECT_EQ(Trim(std::string("\0 \t x y \x1f\x20", 9)), "x y");
    EXPECT_EQ(Trim(" \t\r\n"), "");
    EXPECT_EQ(Trim("\x7f"
                   "a\xa0"),
              "\x7f"
              "a\xa0");  // only bytes up to 32 are blank
    // Only ASCII A to Z change; bytes above 127 pass through as they are.
    EXPECT_EQ(LowerCase("AbZ\xc4\xc0"), "abz\xc4\xc0");
    // Slice takes 1-based inclusive columns, so 2 to 4 of "abcdef" is "bcd". An end past the
    // string is cut to its length. An end before the start, or a start past the string, gives an
    // empty result.
    EXPECT_EQ(Slice("abcdef", 2, 4), "bcd");
    EXPECT_EQ(Slice("abcdef", 4, 99), "def");
    EXPECT_EQ(Slice("abcdef", 4, 3), "");
    EXPECT_EQ(Slice("abc", 5, 9), "");
    EXPECT_EQ(Slice("abc", 2, ColumnBefore(0)), "");  // up to a missing comma
}

// The morale rewrite keeps everything from the first comma on, so it needs a
// comma after the morale's first column; a line without one is refused whole.
TEST(RewriteMoraleLineTest, RefusesLineWithoutMoraleBeforeComma) {
    // The refused lines are: no comma at all, a comma already at column 12, a keyword cut short,
    // and an empty line. Each one must come back from the throw unchanged.
    for (std::string line : {"stat_mental 9", "stat_mental,5, x", "stat_men", ""}) {
        const std::string before = line;
        EXPECT_THROW(RewriteMoraleLine(line, "18"), std::invalid_argument) << before;
        EXPECT_EQ(line, before);
    }
    std::string line = "stat_mental 9,x";
    RewriteMoraleLine(line, "18");
    // The result is the keyword, two spaces and the new value, followed by everything from the
    // first comma on.
    EXPECT_EQ(line, "stat_mental  18,x");
}

}  // namespace
}  // namespace unitbatch
