// The line loop in memory, with read buffers and read pieces of many sizes, so
// that lines and unit blocks fall wholly inside the buffer, across its end and
// beyond its size: every way through the loop must give the same bytes.
#include "run/convert_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "lines/line_reader.h"
#include "lines/line_writer.h"
#include "memory_streams.h"
#include "recording_observer.h"

namespace unitbatch {
namespace {

using testing::RecordingObserver;
using testing::StringSink;
using testing::StringSource;

struct LoopCase {
    const char* name;
    std::string input;
    std::string output;
    std::vector<std::string> statuses;
    std::size_t logLines;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

const LoopCase kCases[] = {
    {"MixedLineEnds",
     "a\r\nb\ntype x\nstat_mental 4, 1\r\nownership  a \r\nc",
     "a\r\nb\r\ntype x\r\nstat_mental  8, 1\r\nownership  a\r\nc\r\n",
     {"Анализ юнита: \"type x\""},
     1},
    {"CarriageReturnsInsideLines",
     "x\ry\r\r\ntype x\r\nstat_me\rntal 4, 1\r\nownership a\r\r\n\r",
     "xy\r\ntype x\r\nstat_mental  8, 1\r\nownership a\r\n\r\n",
     {"Анализ юнита: \"type x\""},
     1},
    {"CtrlZInsideBlockEndsInput",
     "type x\r\nstat_mental 4, 1\r\n\x1aownership a\r\n",
     "type x\r\nstat_mental 4, 1\r\n",
     {"Анализ юнита: \"type x\""},
     0},
    {"TwoUnitsAndLinesBetween",
     "; head\r\ntype a\r\nstat_mental 1, 1\r\nstat_mental 2, 1\r\nownership a\r\n\r\n"
     "TYPE b\r\nownership b\r\nstat_mental 3, 1\r\n",
     "; head\r\ntype a\r\nstat_mental  4, 1\r\nstat_mental  4, 1\r\nownership a\r\n\r\n"
     "TYPE b\r\nownership b\r\nstat_mental 3, 1\r\n",
     {"Анализ юнита: \"type a\"", "Анализ юнита: \"TYPE b\""},
     2},
    {"NoBlockWithoutTypeLine",
     "x\r\nstat_mental 4, 1\r\nownership  a \r\ny\n",
     "x\r\nstat_mental 4, 1\r\nownership  a \r\ny\r\n",
     {},
     0},
    {"BlockEndsInsideOwnershipLineWithoutLineEnd",
     "type a\r\nstat_mental 5, 1\r\nownership\t a",
     "type a\r\nstat_mental  10, 1\r\nownership\t a\r\n",
     {"Анализ юнита: \"type a\""},
     1},
};

class ConvertLinesTest
    : public ::testing::TestWithParam<std::tuple<LoopCase, std::size_t, std::size_t>> {};

TEST_P(ConvertLinesTest, SameBytesWhereverTheBufferEnds) {
    const auto& [c, bufferSize, chunk] = GetParam();
    StringSource source(c.input, chunk);
    StringSink sink;
    RecordingObserver observer;
    LineReader reader(source, bufferSize);
    LineWriter writer(sink, 7);
    ConvertLines(reader, writer, ConversionSettings{}, observer);
    writer.Close();
    EXPECT_EQ(sink.data(), c.output);
    EXPECT_EQ(observer.statuses, c.statuses);
    EXPECT_EQ(observer.log.size(), c.logLines);
}

INSTANTIATE_TEST_SUITE_P(Loop, ConvertLinesTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(1, 3, 8, 17, 64, 256 * 1024),
                                            ::testing::Values(0, 1, 5)));

}  // namespace
}  // namespace unitbatch
