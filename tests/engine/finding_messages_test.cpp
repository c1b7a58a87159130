// The words of the findings: each count with its Russian noun, and the
// summary of a stat's values outside a limit that a run writes.
#include <gtest/gtest.h>

#include <string>

#include "findings.h"
#include "units/stat_catalogue.h"
#include "units/stat_limits.h"

namespace unitbatch {
namespace {

struct CountCase {
    std::uint64_t lines;
    std::uint64_t bytes;
    std::string words;  // how the message says them
};

class EndOfInputWordsTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(EndOfInputWordsTest, CountsTakeTheirNoun) {
    Finding f;
    f.kind = FindingKind::EndOfInput;
    f.line = 7;
    f.lostLines = GetParam().lines;
    f.lostBytes = GetParam().bytes;
    EXPECT_EQ(FindingLine("u.txt", f),
              "u.txt:7: end-of-input: байт 26 (Ctrl-Z) в начале строки завершает чтение: " +
                  GetParam().words + " с него до конца файла не читаются и не копируются");
}

INSTANTIATE_TEST_SUITE_P(Counts, EndOfInputWordsTest,
                         ::testing::Values(CountCase{1, 2, "1 строка (2 байта)"},
                                           CountCase{2, 5, "2 строки (5 байт)"},
                                           CountCase{11, 21, "11 строк (21 байт)"},
                                           CountCase{14, 104, "14 строк (104 байта)"},
                                           CountCase{22, 111, "22 строки (111 байт)"},
                                           CountCase{101, 1000, "101 строка (1000 байт)"}));

TEST(FindingWordsTest, OneCarriageReturnOrMany) {
    Finding f;
    f.kind = FindingKind::CarriageReturn;
    f.count = 1;
    EXPECT_EQ(FindingMessage(f),
              "возврат каретки (байт 13) не в конце строки: прогон его отбрасывает");
    f.count = 5;
    EXPECT_EQ(FindingMessage(f),
              "5 возвратов каретки (байт 13) не в конце строки: прогон их отбрасывает");
}

// What a run says of a stat it pushes past a limit: the number of units and
// the first of them.
TEST(FindingWordsTest, SummaryOfARunsValuesOutsideALimit) {
    Finding f;
    f.kind = FindingKind::Limit;
    f.line = 17;
    f.unit = {"roman cavalry", 6};
    f.value = ValueKind::RecruitmentTurns;
    f.number = -1;
    f.limit = FindLimit(ValueKind::RecruitmentTurns, nullptr);
    f.afterChange = true;
    f.units = 19;
    EXPECT_EQ(FindingMessage(f),
              "Скорость найма (stat_cost 1) после изменения вне пределов игры (от 0 до 244) у 19 "
              "юнитов; первый — «roman cavalry» (строка 6): -1");
    const StatField soldiers{"soldier", 2};
    f.value = ValueKind::Field;
    f.field = &soldiers;
    f.limit = FindLimit(ValueKind::Field, &soldiers);
    f.general = true;
    f.number = 40;
    f.units = 21;
    EXPECT_EQ(FindingMessage(f),
              "Численность отряда (soldier 2) после изменения вне пределов игры (от 6 до 31 у "
              "юнита полководца) у 21 юнита; первый — «roman cavalry» (строка 6): 40");
}

}  // namespace
}  // namespace unitbatch
