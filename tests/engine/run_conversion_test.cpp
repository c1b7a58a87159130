// Whole runs on real files: copying, block handling, output naming, failures.
#include "run/run_conversion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <set>

#include "conversion_error.h"
#include "recording_observer.h"
#include "run/run_stopped.h"
#include "temp_dir.h"

namespace unitbatch {
namespace {

using testing::ReadFile;
using testing::RecordingObserver;
using testing::TempDir;
using testing::WriteFile;

class RunConversionTest : public ::testing::Test {
  protected:
    // Converts `input` and returns the output's bytes.
    std::string Convert(const std::string& input, const ConversionSettings& settings = {}) {
        WriteFile(inputPath, input);
        RunConversion(inputPath, settings, observer);
        EXPECT_EQ(ReadFile(inputPath), input) << "the input must never change";
        return ReadFile(outputPath);
    }

    // Runs over an earlier output and returns the error message; checks that
    // the earlier output is kept and nothing else is left behind.
    std::string ConvertFailing(const std::string& input, const ConversionSettings& settings = {}) {
        WriteFile(inputPath, input);
        WriteFile(outputPath, kEarlierOutput);
        try {
            RunConversion(inputPath, settings, observer);
        } catch (const ConversionError& e) {
            ExpectInputAndEarlierOutputOnly(input);
            return e.what();
        }
        ADD_FAILURE() << "the run did not fail";
        return {};
    }

    void ExpectInputAndEarlierOutputOnly(const std::string& input) {
        EXPECT_EQ(ReadFile(inputPath), input);
        EXPECT_EQ(ReadFile(outputPath), kEarlierOutput);
        EXPECT_EQ(dir.Names(),
                  (std::set<std::string>{"export_descr_unit.txt", "_new_export_descr_unit.txt"}));
    }

    static constexpr const char* kEarlierOutput = "an earlier run's output\r\n";

    TempDir dir;
    std::string inputPath = dir.File("export_descr_unit.txt");
    std::string outputPath = dir.File("_new_export_descr_unit.txt");
    RecordingObserver observer;
};

TEST_F(RunConversionTest, SampleUnitUnderDefaults) {
    const std::string output = Convert(
        "type             sample unit\n"
        "category         infantry\n"
        "stat_mental      9, x, y\n"
        "ownership        romans_julii, slave\n");
    EXPECT_EQ(output,
              "type             sample unit\r\n"
              "category         infantry\r\n"
              "stat_mental  18, x, y\r\n"
              "ownership        romans_julii, slave\r\n");
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{
                  "log:Файл создан :" + outputPath,
                  "status:Анализ юнита: \"type             sample unit\"",
                  "log:type             sample unit:      боевой дух установлен:= 18",
                  "status:Анализ завершен"}));
}

TEST_F(RunConversionTest, FixtureFileMatchesExpectedBytes) {
    const std::string input = ReadFile(UNITBATCH_FIXTURES "/export_descr_unit.txt");
    ASSERT_FALSE(input.empty());
    EXPECT_EQ(Convert(input), ReadFile(UNITBATCH_FIXTURES "/expected_default.txt"));
    EXPECT_EQ(observer.log.size(), 5u);  // the created file and four rewrites
}

TEST_F(RunConversionTest, InputWithoutUnitsIsCopiedWithCrLf) {
    EXPECT_EQ(Convert("; header\n\nstat_mental 5, x\r\nownership a  \n  type x"),
              "; header\r\n\r\nstat_mental 5, x\r\nownership a  \r\n  type x\r\n");
    EXPECT_EQ(observer.statuses, std::vector<std::string>{"Анализ завершен"});
}

TEST_F(RunConversionTest, EmptyInputGivesEmptyOutput) {
    EXPECT_EQ(Convert(""), "");
    EXPECT_EQ(observer.log, std::vector<std::string>{"Файл создан :" + outputPath});
    EXPECT_EQ(observer.statuses, std::vector<std::string>{"Анализ завершен"});
}

TEST_F(RunConversionTest, BlockRules) {
    // Type line directly followed by ownership; a second type line inside a
    // block; "types ..." starting a block; trailing blanks of ownership lines.
    ConversionSettings s;
    s.changeMode = ChangeMode::Absolute;
    const std::string output = Convert(
        "type a\nownership \t x , y \t\n"
        "types of units\nstat_mental 1, 2\ntype b\nstat_mental 3, 4\nOwnership z\n"
        "after\n",
        s);
    EXPECT_EQ(output,
              "type a\r\nownership \t x , y\r\n"
              "types of units\r\nstat_mental  10, 2\r\ntype b\r\nstat_mental  10, 4\r\n"
              "Ownership z\r\nafter\r\n");
    EXPECT_EQ(observer.log.size(), 3u);
    EXPECT_EQ(observer.log[1], "types of units:      боевой дух установлен:= 10");
}

TEST_F(RunConversionTest, IncompleteBlockAtEndIsWrittenAsGathered) {
    for (const std::string tail : {"", "\x1a trailing\n"}) {
        const std::string output =
            Convert("type a\nstat_mental 1, 2\nownership x\ntype b\nstat_mental oops\n" + tail);
        EXPECT_EQ(output,
                  "type a\r\nstat_mental  2, 2\r\nownership x\r\ntype b\r\nstat_mental oops\r\n");
        EXPECT_EQ(observer.statuses.back(), "Анализ завершен");
    }
}

TEST_F(RunConversionTest, NulBytesSurviveInAndOutOfBlocks) {
    const std::string nul(1, '\0');
    const std::string output = Convert("a" + nul + "b\ntype " + nul + "x\nstat_mental 1," + nul +
                                       "\nownership y" + nul + "\n");
    EXPECT_EQ(output, "a" + nul + "b\r\ntype " + nul + "x\r\nstat_mental  2," + nul +
                          "\r\nownership y\r\n");  // byte 0 is trimmed off the ownership end
}

TEST_F(RunConversionTest, LongLinesPassThroughWhole) {
    const std::string huge(300000, 'q');
    EXPECT_EQ(Convert(huge + "\ntype " + huge + "\nownership a\n"),
              huge + "\r\ntype " + huge + "\r\nownership a\r\n");
}

TEST_F(RunConversionTest, ExistingOutputIsReplaced) {
    WriteFile(outputPath, std::string(5000, 'o'));
    EXPECT_EQ(Convert("x\n"), "x\r\n");
    EXPECT_EQ(dir.Names(),
              (std::set<std::string>{"export_descr_unit.txt", "_new_export_descr_unit.txt"}));
}

TEST_F(RunConversionTest, ErrorKeepsEarlierOutputAndInput) {
    std::string units;
    for (int i = 0; i < 20000; ++i) units += "type u\nstat_mental 5, 1\nownership a\n";
    EXPECT_EQ(ConvertFailing(units + "type bad\nstat_mental abc, 1\nownership a\n"),
              "'abc' is not a valid integer value");
    EXPECT_EQ(observer.statuses.back(), "Анализ юнита: \"type bad\"");

    ConversionSettings divide;
    divide.function = ChangeFunction::Divide;
    divide.wholePart = 0;
    EXPECT_EQ(ConvertFailing("type u\nstat_mental 5, 1\nownership a\n", divide),
              "Floating point division by zero");
}

// Sets the stop flag with the `logLine`th log line, as a signal handler would
// at any moment.
class StoppingObserver : public RecordingObserver {
  public:
    explicit StoppingObserver(std::size_t logLine) : logLine_(logLine) {}
    void AddLogLine(std::string_view line) override {
        RecordingObserver::AddLogLine(line);
        if (log.size() == logLine_) stop.store(SIGTERM);
    }
    std::atomic<int> stop{0};

  private:
    std::size_t logLine_;
};

// A stop asked for part-way ends the run before the next line; one asked for
// with the last unit's log line, when no line is left, still comes before the
// output is put in place.
TEST_F(RunConversionTest, StopEndsTheRunAndKeepsEarlierOutput) {
    std::string units;
    for (int i = 0; i < 5; ++i) {
        units += "type u" + std::to_string(i) + "\nstat_mental 5, 1\nownership a\n";
    }
    // Log line 1 names the output, line 1 + n logs unit n's morale.
    for (const std::size_t stopAt : {3u, 6u}) {
        WriteFile(inputPath, units);
        WriteFile(outputPath, kEarlierOutput);
        StoppingObserver stopping(stopAt);
        EXPECT_THROW(RunConversion(inputPath, ConversionSettings{}, stopping,
                                   RunOptions{true, &stopping.stop}),
                     RunStopped);
        ExpectInputAndEarlierOutputOnly(units);
        const std::size_t unitsSeen = stopAt - 1;
        EXPECT_EQ(stopping.statuses.size(), unitsSeen);
        EXPECT_EQ(stopping.statuses.back(),
                  "Анализ юнита: \"type u" + std::to_string(unitsSeen - 1) + "\"");
    }
}

struct IoCase {
    const char* name;
    std::string relativePath;  // under the temporary directory
    std::string message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const IoCase& c, std::ostream* os) { *os << c.name; }

class RunConversionIoTest : public ::testing::TestWithParam<IoCase> {};

TEST_P(RunConversionIoTest, MapsSystemErrors) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    RecordingObserver observer;
    try {
        RunConversion(dir.File(GetParam().relativePath), ConversionSettings{}, observer);
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.what(), GetParam().message);
        EXPECT_EQ(e.kind(), ConversionError::Kind::InputOutput);
    }
    EXPECT_TRUE(observer.log.empty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, RunConversionIoTest,
                         ::testing::Values(IoCase{"Missing", "nothing.txt", "File not found"},
                                           IoCase{"MissingFolder", "nofolder/export_descr_unit.txt",
                                                  "Invalid filename"},
                                           IoCase{"Directory", "folder", "File access denied"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An output name near the longest a file name may be, in Cyrillic letters
// (two bytes each in UTF-8, one UTF-16 unit): its temporary name is cut where
// a letter ends, and the system takes it. The leading "a" puts the end of
// the room inside a letter.
TEST_F(RunConversionTest, LongCyrillicNameIsWritten) {
    std::string name = "a";
    for (int i = 0; i < 119; ++i) name += "ж";
    name += ".txt";  // "_new_" and the name: 248 bytes
    const std::string input = dir.File(name);
    WriteFile(input, "x\n");
    RunConversion(input, ConversionSettings{}, observer);
    EXPECT_EQ(ReadFile(dir.File("_new_" + name)), "x\r\n");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{name, "_new_" + name}));
}

TEST(RunConversionCurrentDirTest, PathWithoutFolderWritesIntoCurrentFolder) {
    TempDir dir;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    WriteFile("units.txt", "x\n");
    RecordingObserver observer;
    RunConversion("units.txt", ConversionSettings{}, observer);
    std::filesystem::current_path(previous);
    EXPECT_EQ(ReadFile(dir.File("_new_units.txt")), "x\r\n");
    EXPECT_EQ(observer.log.front(), "Файл создан :_new_units.txt");
}

}  // namespace
}  // namespace unitbatch
