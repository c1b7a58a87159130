// The line loop in memory, with read buffers and read pieces of many sizes, so
// that lines and unit blocks fall wholly inside the buffer, across its end and
// beyond its size: every way through the loop, and the loop that reports every
// unit, must give the same bytes.
#include "run/convert_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "conversion_error.h"
#include "lines/line_reader.h"
#include "lines/line_writer.h"
#include "lines/memory_sink.h"
#include "memory_streams.h"
#include "recording_observer.h"
#include "units/unit_report_sink.h"

namespace unitbatch {
namespace {

using testing::RecordingObserver;
using testing::StringSource;

struct LoopCase {
    const char* name;
    std::string input;
    std::string output;
    std::vector<std::string> statuses;
    std::size_t logLines;
    bool rebalanced;  // the run takes the lines after each unit's ownership line
};

// Counts the units a reporting run reports.
class CountingReport : public UnitReportSink {
  public:
    void AddUnit(const UnitRecord&) override { ++units; }
    std::size_t units = 0;
};

// Runs the loop on `input`, reporting to `report` when given.
std::string Convert(const std::string& input, std::size_t bufferSize, std::size_t chunk,
                    const ConversionSettings& settings, RecordingObserver& observer,
                    UnitReportSink* report = nullptr) {
    StringSource source(input, chunk);
    MemorySink sink;
    LineReader reader(source, bufferSize);
    LineWriter writer(sink, 7);
    ConvertLines(reader, writer, settings, observer, nullptr, report);
    writer.Close();
    return sink.Bytes();
}

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

const LoopCase kCases[] = {
    {"MixedLineEnds",
     "a\r\nb\ntype x\nstat_mental 4, 1\r\nownership  a \r\nc",
     "a\r\nb\r\ntype x\r\nstat_mental  8, 1\r\nownership  a\r\nc\r\n",
     {"Анализ юнита: \"type x\""},
     1,
     false},
    {"CarriageReturnsInsideLines",
     "x\ry\r\r\ntype x\r\nstat_me\rntal 4, 1\r\nownership a\r\r\n\r",
     "xy\r\ntype x\r\nstat_mental  8, 1\r\nownership a\r\n\r\n",
     {"Анализ юнита: \"type x\""},
     1,
     false},
    {"CtrlZInsideBlockEndsInput",
     "type x\r\nstat_mental 4, 1\r\n\x1aownership a\r\n",
     "type x\r\nstat_mental 4, 1\r\n",
     {"Анализ юнита: \"type x\""},
     0,
     false},
    {"TwoUnitsAndLinesBetween",
     "; head\r\ntype a\r\nstat_mental 1, 1\r\nstat_mental 2, 1\r\nownership a\r\n\r\n"
     "TYPE b\r\nownership b\r\nstat_mental 3, 1\r\n",
     "; head\r\ntype a\r\nstat_mental  4, 1\r\nstat_mental  4, 1\r\nownership a\r\n\r\n"
     "TYPE b\r\nownership b\r\nstat_mental 3, 1\r\n",
     {"Анализ юнита: \"type a\"", "Анализ юнита: \"TYPE b\""},
     2,
     false},
    {"NoBlockWithoutTypeLine",
     "x\r\nstat_mental 4, 1\r\nownership  a \r\ny\n",
     "x\r\nstat_mental 4, 1\r\nownership  a \r\ny\r\n",
     {},
     0,
     false},
    {"BlockEndsInsideOwnershipLineWithoutLineEnd",
     "type a\r\nstat_mental 5, 1\r\nownership\t a",
     "type a\r\nstat_mental  10, 1\r\nownership\t a\r\n",
     {"Анализ юнита: \"type a\""},
     1,
     false},
    {"RebalancedStatsInTails",
     "type a\r\nstat_mental 4, 1\r\nownership  a \r\nethnicity x\r\nrebalance_statblock\r\n"
     "stat_mental 6, 1\r\n\r\ntype b\r\nownership b\r\nREBALANCE_STATBLOCK\nstat_mental 1, 1",
     "type a\r\nstat_mental  8, 1\r\nownership  a\r\nethnicity x\r\nrebalance_statblock\r\n"
     "stat_mental  12, 1\r\n\r\ntype b\r\nownership b\r\nREBALANCE_STATBLOCK\r\nstat_mental  2, "
     "1\r\n",
     {"Анализ юнита: \"type a\"", "Анализ юнита: \"type b\""},
     3,
     true},
    {"TailsLeftAsTheyAreWithoutRebalancedStats",
     "type a\r\nstat_mental 4, 1\r\nownership  a \r\nethnicity x\r\nrebalance_statblock\r\n"
     "stat_mental 6, 1\r\n\r\ntype b\r\nownership b\r\nREBALANCE_STATBLOCK\nstat_mental 1, 1",
     "type a\r\nstat_mental  8, 1\r\nownership  a\r\nethnicity x\r\nrebalance_statblock\r\n"
     "stat_mental 6, 1\r\n\r\ntype b\r\nownership b\r\nREBALANCE_STATBLOCK\r\nstat_mental 1, 1\r\n",
     {"Анализ юнита: \"type a\"", "Анализ юнита: \"type b\""},
     1,
     false},
    {"TailEndsAtCtrlZAndKeepsItsOwnershipLine",
     "type a\r\nownership a \r\nownership  b \r\nrebalance_statblock\r\nstat_mental 6, 1\r\n\x1a x",
     "type a\r\nownership a\r\nownership  b \r\nrebalance_statblock\r\nstat_mental  12, 1\r\n",
     {"Анализ юнита: \"type a\""},
     1,
     true},
    {"TailLineWithCarriageReturnOfItsOwn",
     "type a\r\nownership a\r\nrebalance_statblock\r\nstat_me\rntal 3, 1\r\ntype b\nownership b",
     "type a\r\nownership a\r\nrebalance_statblock\r\nstat_mental  6, 1\r\ntype b\r\nownership "
     "b\r\n",
     {"Анализ юнита: \"type a\"", "Анализ юнита: \"type b\""},
     1,
     true},
};

class ConvertLinesTest
    : public ::testing::TestWithParam<std::tuple<LoopCase, std::size_t, std::size_t>> {};

TEST_P(ConvertLinesTest, SameBytesWhereverTheBufferEnds) {
    const auto& [c, bufferSize, chunk] = GetParam();
    ConversionSettings settings;
    settings.changeRebalancedStats = c.rebalanced;
    RecordingObserver observer;
    EXPECT_EQ(Convert(c.input, bufferSize, chunk, settings, observer), c.output);
    EXPECT_EQ(observer.statuses, c.statuses);
    EXPECT_EQ(observer.log.size(), c.logLines);

    RecordingObserver reported;
    CountingReport report;
    EXPECT_EQ(Convert(c.input, bufferSize, chunk, settings, reported, &report), c.output);
    EXPECT_EQ(reported.events, observer.events);
    EXPECT_EQ(report.units, c.statuses.size());
}

INSTANTIATE_TEST_SUITE_P(Loop, ConvertLinesTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(1, 3, 8, 17, 64, 256 * 1024),
                                            ::testing::Values(0, 1, 5)));

// A type line longer than the loop's look at a line's head: written out as it
// is read, held once, and whole in the status, in the log and in the report.
TEST(ConvertLinesLongTest, LongTypeLineWholeEverywhere) {
    const std::string typeLine = "type " + std::string(300 * 1024, 'a') + "\rz";
    const std::string input = "x\r\n" + typeLine + "\r\nstat_mental 5, x\r\nownership  e \r\n";
    const std::string read = "type " + std::string(300 * 1024, 'a') + "z";  // without the CR
    for (const std::size_t bufferSize : {1024, 256 * 1024}) {
        for (const bool reporting : {false, true}) {
            RecordingObserver observer;
            CountingReport report;
            const std::string output = Convert(input, bufferSize, 0, ConversionSettings{}, observer,
                                               reporting ? &report : nullptr);
            EXPECT_EQ(output, "x\r\n" + read + "\r\nstat_mental  10, x\r\nownership  e\r\n");
            EXPECT_EQ(observer.statuses,
                      std::vector<std::string>{"Анализ юнита: \"" + read + "\""});
            EXPECT_EQ(observer.log,
                      std::vector<std::string>{read + ":      боевой дух установлен:= 10"});
        }
    }
}

// A large file without units lets the observer handle events while it is
// copied, whether its lines go through in buffered runs, one by one (each with
// a carriage return of its own) or in pieces (one line of it all), in either
// loop; it is copied as it is.
TEST(ConvertLinesEventsTest, FileWithoutUnitsLetsEventsThrough) {
    constexpr std::size_t kSize = 3 * 1024 * 1024;
    const std::string shortLines = [] {
        std::string text;
        while (text.size() < kSize) text += "; a comment line outside any unit\r\n";
        return text;
    }();
    std::string carriageReturns = shortLines;
    for (std::size_t i = 5; i < carriageReturns.size(); i += 35) carriageReturns[i] = '\r';
    const std::string oneLine(kSize, 'x');
    // Carriage returns left out, every line ended by CR LF.
    const auto copied = [](const std::string& input) {
        std::string text;
        for (const char c : input) {
            if (c == '\n') text += '\r';
            if (c != '\r') text += c;
        }
        if (text.back() != '\n') text += "\r\n";
        return text;
    };
    const std::string* const inputs[] = {&shortLines, &carriageReturns, &oneLine};
    for (const std::string* input : inputs) {
        for (const bool reporting : {false, true}) {
            RecordingObserver observer;
            CountingReport report;
            const std::string output = Convert(*input, 256 * 1024, 0, ConversionSettings{},
                                               observer, reporting ? &report : nullptr);
            EXPECT_TRUE(output == copied(*input));
            const auto processed =
                std::count(observer.events.begin(), observer.events.end(), "process");
            // At least once per read buffer (256 KiB) copied.
            EXPECT_GE(processed, 11) << (input - &shortLines) << " reporting " << reporting;
        }
    }
}

struct WhereCase {
    const char* name;
    std::string input;
    void (*configure)(ConversionSettings&);
    std::uint64_t lineNumber;
    std::string line;
};

void PrintTo(const WhereCase& c, std::ostream* os) { *os << c.name; }

// Lines: "; head", "xy" (a carriage return inside ends no line), "", then
// the units.
const std::string kHead = "; head\r\nx\ry\r\n\n";

const WhereCase kWhereCases[] = {
    {"NumberInALaterUnit",
     kHead + "type a\r\nstat_mental 4, 1\r\nownership a\r\ntype b\ncategory c\n"
             "stat_mental 1O, x\r\nownership b\r\n",
     nullptr, 9, "stat_mental 1O, x"},
    {"NumberInATail",
     kHead + "type a\r\nownership a\r\nrebalance_statblock\r\nstat_mental bad, 1\r\n",
     [](ConversionSettings& s) { s.changeRebalancedStats = true; }, 7, "stat_mental bad, 1"},
    {"DivisionNamesTheTypeLine", kHead + "type a\r\nownership a\r\n",
     [](ConversionSettings& s) {
         s.function = ChangeFunction::Divide;
         s.wholePart = 0;
     },
     4, "type a"},
};

class LoopErrorLineTest
    : public ::testing::TestWithParam<std::tuple<WhereCase, std::size_t, bool>> {};

TEST_P(LoopErrorLineTest, ErrorNamesItsLineWhereverTheBufferEnds) {
    const auto& [c, bufferSize, reporting] = GetParam();
    ConversionSettings settings;
    if (c.configure != nullptr) c.configure(settings);
    RecordingObserver observer;
    CountingReport report;
    try {
        Convert(c.input, bufferSize, 0, settings, observer, reporting ? &report : nullptr);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        ASSERT_TRUE(e.line().has_value()) << e.message();
        EXPECT_EQ(e.line()->number, c.lineNumber);
        EXPECT_EQ(e.line()->text, c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, LoopErrorLineTest,
                         ::testing::Combine(::testing::ValuesIn(kWhereCases),
                                            ::testing::Values(3, 17, 256 * 1024),
                                            ::testing::Bool()));

}  // namespace
}  // namespace unitbatch
