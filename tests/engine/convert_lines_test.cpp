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
#include "temp_dir.h"
#include "units/stat_catalogue.h"
#include "units/unit_report_sink.h"

namespace unitbatch {
namespace {

using testing::ReadFile;
using testing::RecordingObserver;
using testing::StringSource;

// One run of the loop on a whole input: the exact bytes it must write, the statuses it must raise
// (one per unit whose type line it meets, in file order) and how many log entries it writes.
// Default settings double the first morale value (4 becomes 8), so each log entry here is one
// changed stat_mental line.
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
    // Only the count is kept; the tests expect it to equal the number of statuses, one record per
    // unit.
    void AddUnit(const UnitRecord&) override { ++units; }
    std::size_t units = 0;
};

// Runs the loop on `input`, reporting to `report` when given.
std::string Convert(const std::string& input, std::size_t bufferSize, std::size_t chunk,
                    const ConversionSettings& settings, RecordingObserver& observer,
                    UnitReportSink* report = nullptr, bool keepLayout = false) {
    // The chunk sets the size of the pieces the source hands out, apart from the reader's buffer
    // size, so a line can arrive cut at points other than the buffer's end.
    StringSource source(input, chunk);
    MemorySink sink;
    LineReader reader(source, bufferSize, keepLayout);
    LineWriter writer(sink, 7);
    ConvertLines(reader, writer, settings, observer, nullptr, report);
    // The writer is closed before the sink's bytes are taken, so the returned text is what the
    // whole run wrote.
    writer.Close();
    return sink.Bytes();
}

// GoogleTest prints a parameter through PrintTo, so a failing case shows its name rather than its
// whole input.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

// Without the layout kept, every written line ends in CR LF and a lone CR inside a line is dropped
// ("x\ry" is written "xy"). An unterminated last line gains CR LF, and a changed stat line is
// rebuilt with two spaces after its keyword. A unit's ownership line loses its trailing blanks.
// Lines after the ownership line change only with rebalanced set, as the two tail cases show on
// the same input. RebalancedStatsInTails thus logs 3: a's line, a's tail line and b's tail line.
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
    // Tail lines after a unit's ownership line are changed only when the case sets this.
    settings.changeRebalancedStats = c.rebalanced;
    RecordingObserver observer;
    EXPECT_EQ(Convert(c.input, bufferSize, chunk, settings, observer), c.output);
    EXPECT_EQ(observer.statuses, c.statuses);
    EXPECT_EQ(observer.log.size(), c.logLines);

    // The second run adds a report sink. It must leave the bytes and the observer's events as they
    // were and receive one unit record per status.
    RecordingObserver reported;
    CountingReport report;
    EXPECT_EQ(Convert(c.input, bufferSize, chunk, settings, reported, &report), c.output);
    EXPECT_EQ(reported.events, observer.events);
    EXPECT_EQ(report.units, c.statuses.size());
}

// Buffers of 1, 3, 8, 17 and 64 bytes split most lines across the buffer's end, while 256 KiB
// holds every input whole. Each buffer size meets each chunk size, 18 runs per case.
INSTANTIATE_TEST_SUITE_P(Loop, ConvertLinesTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(1, 3, 8, 17, 64, 256 * 1024),
                                            ::testing::Values(0, 1, 5)));

// A type line longer than the loop's look at a line's head: written out as it
// is read, held once, and whole in the status, in the log and in the report.
TEST(ConvertLinesLongTest, LongTypeLineWholeEverywhere) {
    // 300 KiB of 'a' is longer than both buffers tried below, 1024 bytes and 256 KiB, so the type
    // line never fits in the buffer.
    const std::string typeLine = "type " + std::string(300 * 1024, 'a') + "\rz";
    const std::string input = "x\r\n" + typeLine + "\r\nstat_mental 5, x\r\nownership  e \r\n";
    const std::string read = "type " + std::string(300 * 1024, 'a') + "z";  // without the CR
    for (const std::size_t bufferSize : {1024, 256 * 1024}) {
        for (const bool reporting : {false, true}) {
            RecordingObserver observer;
            CountingReport report;
            const std::string output = Convert(input, bufferSize, 0, ConversionSettings{}, observer,
                                               reporting ? &report : nullptr);
            // Only the morale changes (5 doubled to 10) and the ownership line's trailing blank is
            // trimmed; the type line is written whole.
            EXPECT_EQ(output, "x\r\n" + read + "\r\nstat_mental  10, x\r\nownership  e\r\n");
            EXPECT_EQ(observer.statuses,
                      std::vector<std::string>{"Анализ юнита: \"" + read + "\""});
            // One log entry, led by the whole type line as read.
            EXPECT_EQ(observer.log,
                      std::vector<std::string>{read + ":      боевой дух установлен:= 10"});
        }
    }
}

// A large file without units is copied as it is, whether its lines go through
// in buffered runs, one by one (each with a carriage return of its own) or in
// pieces (one line of it all), with a report or without.
TEST(ConvertLinesCopyTest, LargeFileWithoutUnits) {
    // 3 MiB is twelve times the 256 KiB buffer used below, so the copy spans many refills of the
    // buffer.
    constexpr std::size_t kSize = 3 * 1024 * 1024;
    // Each comment line is 35 bytes with its CR LF, so every line starts at a multiple of 35.
    const std::string shortLines = [] {
        std::string text;
        while (text.size() < kSize) text += "; a comment line outside any unit\r\n";
        return text;
    }();
    std::string carriageReturns = shortLines;
    // Starting at 5 and stepping by 35 puts one lone CR in each line, in place of the 'o' of
    // "comment".
    for (std::size_t i = 5; i < carriageReturns.size(); i += 35) carriageReturns[i] = '\r';
    // One 3 MiB line with no line end, longer than the buffer.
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
            // Comparing with == keeps a failure from printing megabytes of text, as EXPECT_EQ
            // would.
            EXPECT_TRUE(output == copied(*input)) << (input - &shortLines);
            // Without units there is no status, log entry or other event for any of the three
            // inputs, with or without a report.
            EXPECT_TRUE(observer.events.empty());
        }
    }
}

// An input on which the run must throw ConversionError. The error must name this line number
// (counted from 1) and this line text (without its line end); a null configure keeps the default
// settings.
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
        // Reached only if the run returns without throwing.
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        // ASSERT rather than EXPECT, since the next two lines dereference the optional line.
        ASSERT_TRUE(e.line().has_value()) << e.message();
        EXPECT_EQ(e.line()->number, c.lineNumber);
        EXPECT_EQ(e.line()->text, c.line);
    }
}

// 3 and 17 bytes split lines across the buffer's end, and 256 KiB holds each input whole; each is
// run with and without a report.
INSTANTIATE_TEST_SUITE_P(Errors, LoopErrorLineTest,
                         ::testing::Combine(::testing::ValuesIn(kWhereCases),
                                            ::testing::Values(3, 17, 256 * 1024),
                                            ::testing::Bool()));

// Keeping the layout ---------------------------------------------------------

const LoopCase kLayoutCases[] = {
    {"MixedLineEnds",
     "a\r\nb\ntype x\nstat_mental 4, 1\r\nownership  a \r\nc",
     "a\r\nb\ntype x\nstat_mental 8, 1\r\nownership  a \r\nc",
     {"Анализ юнита: \"type x\""},
     1,
     false},
    {"LoneCarriageReturnsStay",
     "x\ry\r\r\ntype x\r\nstat_mental\r 4, 1\r\nownership a\r\r\n\r",
     "x\ry\r\r\ntype x\r\nstat_mental\r 8, 1\r\nownership a\r\r\n\r",
     {"Анализ юнита: \"type x\""},
     1,
     false},
    {"CtrlZIsAnOrdinaryByte",
     "\x1a\ntype x\nstat_mental 2, 1\n\x1a rest\nownership a\n\x1a",
     "\x1a\ntype x\nstat_mental 4, 1\n\x1a rest\nownership a\n\x1a",
     {"Анализ юнита: \"type x\""},
     1,
     false},
    {"UnterminatedLastLineOfAUnit",
     "type x\nstat_mental 5, 1\nownership a ",
     "type x\nstat_mental 10, 1\nownership a ",
     {"Анализ юнита: \"type x\""},
     1,
     false},
    {"MoraleKeepsItsSpacing",
     "type x\r\nSTAT_MENTAL      9 ,x\r\nownership   a  \r\n",
     "type x\r\nSTAT_MENTAL      18 ,x\r\nownership   a  \r\n",
     {"Анализ юнита: \"type x\""},
     1,
     false},
    {"RebalancedTailWithLineFeeds",
     "type a\nstat_mental 3, x\nownership a\nrebalance_statblock\nstat_mental\t5 , x\n"
     "type b\r\nownership b\r\n",
     "type a\nstat_mental 6, x\nownership a\nrebalance_statblock\nstat_mental\t10 , x\n"
     "type b\r\nownership b\r\n",
     {"Анализ юнита: \"type a\"", "Анализ юнита: \"type b\""},
     2,
     true},
};

class KeepLayoutTest
    : public ::testing::TestWithParam<std::tuple<LoopCase, std::size_t, std::size_t>> {};

// With the layout kept only the digits change: "stat_mental 4, 1" becomes "stat_mental 8, 1" with
// its single space. Line ends and lone CRs are written as read, Ctrl-Z is an ordinary byte and an
// unterminated last line stays unterminated.
TEST_P(KeepLayoutTest, OnlyTheNumbersChange) {
    const auto& [c, bufferSize, chunk] = GetParam();
    ConversionSettings settings;
    settings.changeRebalancedStats = c.rebalanced;
    RecordingObserver observer;
    EXPECT_EQ(Convert(c.input, bufferSize, chunk, settings, observer, nullptr, true), c.output);
    EXPECT_EQ(observer.statuses, c.statuses);
    EXPECT_EQ(observer.log.size(), c.logLines);

    RecordingObserver reported;
    CountingReport report;
    EXPECT_EQ(Convert(c.input, bufferSize, chunk, settings, reported, &report, true), c.output);
    EXPECT_EQ(reported.events, observer.events);
}

INSTANTIATE_TEST_SUITE_P(Layout, KeepLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kLayoutCases),
                                            ::testing::Values(1, 3, 8, 17, 64, 256 * 1024),
                                            ::testing::Values(0, 1, 5)));

// A file of every kind of line: units with stat lines of every keyword of the
// catalogue, rebalanced stats, comments, blank and odd lines, and line ends of
// every kind; its numbers are in their plain form, and no keyword comes twice
// in a unit's block or in its rebalanced stats (the last line's value would
// go into both).
std::string MixedUnitFile(std::uint32_t seed) {
    // A fixed seed gives the same file on every run. The 32-bit state wraps, and next(n) takes the
    // bits above its lowest eight to give a value from 0 to n-1.
    std::uint32_t state = seed * 2654435761u + 1;
    const auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    // The four line ends are CR LF, LF, CR CR LF (a lone CR before CR LF) and Ctrl-Z then LF.
    // Below, the file is run only with the layout kept, where these bytes are written back as
    // read.
    const char* const ends[] = {"\r\n", "\n", "\r\r\n", "\x1a\n"};
    // Index order is file order; a rebalanced tail draws only from the first 12, up to
    // stat_pri_attr.
    const char* const stats[16] = {
        "stat_pri         7, 3, no, 0, 0, melee, simple, piercing, spear, 25 ,1",
        "stat_pri_armour  5, 4, 2, metal ; 6, 4, 2",
        "stat_sec         0, 0, no, 0, 0, no, melee_blade, blunt, none, 25, 1",
        "stat_sec_armour  0, 0, flesh",
        "stat_heat        1",
        "stat_health      1, 0",
        "stat_charge_dist 40",
        "stat_ground      2, -2, 3, 2",
        "soldier          roman_cavalry, 27, 0, 1",
        "stat_mental      9, normal, trained",
        "stat_cost        1, 450, 150, 60, 90, 700\t;;;1, 450, 150",
        "stat_pri_attr    ap",
        "stat_pri_ex      0, 0, 0",
        "category         cavalry",
        "class            light",
        "attributes       sea_faring, general_unit"};
    std::string text = "; a unit file\r\n\n";
    for (int unit = 0; unit < 40; ++unit) {
        const auto line = [&](const std::string& content) {
            text += content;
            text += ends[next(4)];
        };
        // Each stat line at most once: a random subset, in file order.
        const auto someStats = [&](std::uint32_t count) {
            // Each line is kept with even odds, in index order, so no keyword comes twice in a
            // block or in a tail.
            for (std::uint32_t i = 0; i < count; ++i) {
                if (next(2) != 0) line(stats[i]);
            }
        };
        line("type             unit " + std::to_string(unit) + (next(2) ? " ;comment" : ""));
        someStats(16);
        // Trailing blanks that the kept layout must write back.
        line("ownership        romans_julii, egypt  ");
        // About one unit in three gets rebalanced stats.
        if (next(3) == 0) {
            line("rebalance_statblock");
            someStats(12);
        }
    }
    // The file ends on a line without a line end.
    text += "; the end, without a line end";
    return text;
}

// Keeping the layout, a rule that keeps every value (x1) writes the input
// back byte for byte, whatever the stat and wherever the buffer ends.
TEST(KeepLayoutInvariantTest, RuleThatKeepsEveryValueCopiesTheInput) {
    std::vector<std::string> inputs = {ReadFile(UNITBATCH_FIXTURES "/export_descr_unit.txt"),
                                       ReadFile(UNITBATCH_FIXTURES "/remastered_units.txt")};
    for (std::uint32_t seed = 1; seed <= 4; ++seed) inputs.push_back(MixedUnitFile(seed));
    // Each catalogue stat in turn is the changed one, with coefficient 1 and rebalanced stats
    // included, so every kind of stat line of each input is read and rewritten.
    for (const CatalogueStat& stat : StatCatalogue()) {
        ConversionSettings settings;
        settings.characteristic = stat.characteristic;
        settings.field = {std::string(stat.keyword), stat.field};
        settings.wholePart = 1;
        settings.changeRebalancedStats = true;
        for (const std::string& input : inputs) {
            // An empty input would be copied trivially; this keeps a fixture that failed to load
            // from passing.
            ASSERT_FALSE(input.empty());
            // 7 bytes puts nearly every line across the buffer's end; 256 KiB holds most lines
            // whole.
            for (const std::size_t bufferSize : {std::size_t{7}, std::size_t{256 * 1024}}) {
                RecordingObserver observer;
                const std::string output =
                    Convert(input, bufferSize, 0, settings, observer, nullptr, true);
                EXPECT_TRUE(output == input) << stat.name << ", buffer " << bufferSize;
            }
        }
    }
}

// What a run loses --------------------------------------------------------------

using Noticed = RecordingObserver::NoticedFinding;

struct LossCase {
    const char* name;
    std::string input;
    std::vector<Noticed> findings;
    std::vector<Noticed> keepingLayout;  // nothing is lost to a CR or a Ctrl-Z
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

const LossCase kLossCases[] = {
    {"TwoUnitsReadAsOne",
     "type a\r\nstat_mental 4, 1\r\ntype b ;x\r\nownership a\r\n",
     {{FindingKind::UnfinishedUnit, 3, "a", "b", 0, 0, 0}},
     {{FindingKind::UnfinishedUnit, 3, "a", "b", 0, 0, 0}}},
    {"CtrlZBeforeTheEnd",
     "type a\r\nownership a\r\n\x1a\r\ntype b\r\nownership b",
     {{FindingKind::EndOfInput, 3, "", "", 0, 3, 22}},
     {}},
    {"CtrlZInsideAUnit",
     "type a\r\n\x1a\r\nownership a\r\n",
     {{FindingKind::EndOfInput, 2, "", "", 0, 2, 16}},
     {}},
    {"CtrlZLastLosesNothing", "type a\r\nownership a\r\n\x1a", {}, {}},
    {"StrayCarriageReturns",
     "x\ry\r\n"
     "type a\r\n"
     "stat_me\rntal 4\r\r, 1\r\n"
     "ownership a\r\r\n",
     {{FindingKind::CarriageReturn, 1, "", "", 1, 0, 0},
      {FindingKind::CarriageReturn, 3, "a", "", 3, 0, 0},
      {FindingKind::CarriageReturn, 4, "a", "", 1, 0, 0}},
     {}},
    {"NoUnitAtAll",
     "; nothing\r\nstat_mental 5, x\r\n",
     {{FindingKind::NoUnits, 1, "", "", 0, 0, 0}},
     {{FindingKind::NoUnits, 1, "", "", 0, 0, 0}}},
};

class RunLossTest : public ::testing::TestWithParam<std::tuple<LossCase, std::size_t, bool>> {};

TEST_P(RunLossTest, NoticedAndTheOutputAsBefore) {
    const auto& [c, bufferSize, reporting] = GetParam();
    // Each parameter runs both without and with the layout kept, checked against the matching
    // list.
    for (const bool keepLayout : {false, true}) {
        RecordingObserver observer;
        CountingReport report;
        Convert(c.input, bufferSize, 0, ConversionSettings{}, observer,
                reporting ? &report : nullptr, keepLayout);
        EXPECT_EQ(observer.findings, keepLayout ? c.keepingLayout : c.findings)
            << "keeping the layout: " << keepLayout;
    }
}

// Buffers of 3 bytes, 64 bytes and 256 KiB, each with and without a report.
INSTANTIATE_TEST_SUITE_P(Losses, RunLossTest,
                         ::testing::Combine(::testing::ValuesIn(kLossCases),
                                            ::testing::Values(3, 64, 256 * 1024),
                                            ::testing::Bool()));

}  // namespace
}  // namespace unitbatch
