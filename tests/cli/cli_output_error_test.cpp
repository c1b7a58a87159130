// What the companion cannot write is a failure: a log, a report or a help
// text lost on a full disk or a closed pipe, and a report that cannot be put
// in place after the run's output is.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli_run.h"

namespace unitbatch {
namespace {

using testing::CliTest;
using testing::Destination;
using testing::Outcome;
using testing::ReadFile;
using testing::WriteFile;

constexpr const char* kNote =
    "unitbatch-cli: the run completed and the new _new_export_descr_unit.txt is in place, but:";

std::vector<std::string> ErrLines(const Outcome& r) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = r.err.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(r.err.substr(start, end - start));
    }
    return lines;
}

enum class Broken { Nothing, Out, Err };

struct OutputErrorCase {
    const char* name;
    std::vector<std::string> args;
    Broken broken;
    bool closedPipe;  // else a full disk (/dev/full)
    int exitCode;
    bool outputWritten;  // a real run, whose output is in place whatever else fails
    // The last lines of standard error, when it can be read; one that ends in
    // '*' is the start of its line (a closed pipe's code differs between
    // systems).
    std::vector<std::string> errEnd;
};

void PrintTo(const OutputErrorCase& c, std::ostream* os) { *os << c.name; }

class CliOutputErrorTest : public CliTest, public ::testing::WithParamInterface<OutputErrorCase> {
  protected:
    std::set<std::string> LeftBehind() const {
        std::set<std::string> names = dir.Names();
        for (const char* name :
             {"export_descr_unit.txt", "_new_export_descr_unit.txt", "out.txt", "err.txt"}) {
            names.erase(name);
        }
        return names;
    }
};

TEST_P(CliOutputErrorTest, LostTextIsAFailureAndTheOutputStaysWhole) {
    const OutputErrorCase& c = GetParam();
    const Destination broken = c.closedPipe ? Destination::ClosedPipe() : Destination("/dev/full");
    const Outcome r = Run(c.args, c.broken == Broken::Out ? broken : dir.path() / "out.txt",
                          c.broken == Broken::Err ? broken : dir.path() / "err.txt");
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.outputWritten) {
        EXPECT_EQ(ReadFile(output), ReadFile(UNITBATCH_FIXTURES "/expected_default.txt"));
    } else {
        EXPECT_FALSE(std::filesystem::exists(testing::PathFromUtf8(output)));
    }
    EXPECT_EQ(LeftBehind(), std::set<std::string>{});
    const std::vector<std::string> lines = ErrLines(r);
    ASSERT_GE(lines.size(), c.errEnd.size()) << r.err;
    for (std::size_t i = 0; i < c.errEnd.size(); ++i) {
        const std::string& line = lines[lines.size() - c.errEnd.size() + i];
        const std::string& expected = c.errEnd[i];
        if (expected.ends_with('*')) {
            EXPECT_TRUE(line.starts_with(expected.substr(0, expected.size() - 1))) << r.err;
        } else {
            EXPECT_EQ(line, expected) << r.err;
        }
    }
    // What goes to the stream that works is whole: the report, or the log.
    if (c.broken == Broken::Err && c.args.front() == "--report=-") {
        EXPECT_TRUE(r.out.starts_with("line,name,")) << r.out;
        EXPECT_TRUE(r.out.ends_with(",war hounds,handler,gauls,12,24,1,150,yes,,,,,,,,,,,,\r\n"))
            << r.out;
    } else if (c.broken == Broken::Err) {
        EXPECT_EQ(r.OutLines().size(), 5u) << r.out;
    }
}

const std::vector<std::string> kFullDisk = {kNote, "Standard output: Disk full"};

std::vector<OutputErrorCase> Cases() {
    std::vector<OutputErrorCase> cases = {
        {"LogToClosedPipe",
         {"export_descr_unit.txt"},
         Broken::Out,
         true,
         1,
         true,
         {kNote, "Standard output: I/O error *"}},
        // The log goes to standard error beside a report on standard output.
        {"LogToClosedPipeOnStandardError",
         {"--report=-", "export_descr_unit.txt"},
         Broken::Err,
         true,
         1,
         true,
         {}},
    };
#ifndef _WIN32  // a full disk to order: /dev/full
    const std::vector<OutputErrorCase> fullDisk = {
        {"LogOnFullDisk", {"export_descr_unit.txt"}, Broken::Out, false, 1, true, kFullDisk},
        {"ReportOnFullDisk",
         {"--report=-", "export_descr_unit.txt"},
         Broken::Out,
         false,
         1,
         true,
         kFullDisk},
        {"DryRunLogOnFullDisk",
         {"--dry-run", "export_descr_unit.txt"},
         Broken::Out,
         false,
         1,
         false,
         {"Standard output: Disk full"}},
        {"HelpOnFullDisk",
         {"--help"},
         Broken::Out,
         false,
         1,
         false,
         {"Standard output: Disk full"}},
        {"LogOnFullStandardError",
         {"--report=-", "export_descr_unit.txt"},
         Broken::Err,
         false,
         1,
         true,
         {}},
        // Nothing written to it, nothing lost.
        {"NothingForFullStandardError", {"export_descr_unit.txt"}, Broken::Err, false, 0, true, {}},
    };
    cases.insert(cases.end(), fullDisk.begin(), fullDisk.end());
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Streams, CliOutputErrorTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Units whose log is far longer than the companion holds back, so that it
// goes out while the run is still going; and the output they give.
struct LongLog {
    std::string units, output;
    LongLog() {
        for (int i = 0; i < 6000; ++i) {
            const std::string head = "type             unit " + std::to_string(i) + "\r\n";
            units += head + "stat_mental      5, normal\r\nownership        egypt\r\n";
            output += head + "stat_mental  10, normal\r\nownership        egypt\r\n";
        }
    }
};

// A closed pipe fails the writes of the log during the run (it does not end
// the program part-way); the run completes and the failure is reported after
// it.
TEST_F(CliTest, LogToClosedPipeDuringTheRun) {
    const LongLog units;
    WriteFile(input, units.units);
    const Outcome r =
        Run({"export_descr_unit.txt"}, Destination::ClosedPipe(), dir.path() / "err.txt");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(ReadFile(output), units.output);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"export_descr_unit.txt",
                                                  "_new_export_descr_unit.txt", "err.txt"}));
    EXPECT_TRUE(r.err.starts_with(std::string(kNote) + "\nStandard output: I/O error ")) << r.err;
}

// A program started with its standard output closed: no file it opens takes
// its place (the log would go into the report), and the log that cannot be
// written is a failure.
TEST_F(CliTest, ClosedStandardOutputTakesNoFileAndFails) {
    const LongLog units;
    WriteFile(input, units.units);
    const Outcome r = Run({"--report=units.csv", "export_descr_unit.txt"}, Destination::Closed(),
                          dir.path() / "err.txt");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(ReadFile(output), units.output);
    const std::string report = ReadFile(dir.File("units.csv"));
    EXPECT_TRUE(report.starts_with("line,name,category,")) << report.substr(0, 200);
    EXPECT_EQ(report.find("Файл создан"), std::string::npos) << report.substr(0, 200);
    EXPECT_TRUE(r.err.starts_with(std::string(kNote) + "\nStandard output: I/O error ")) << r.err;
}

// A report that cannot be put in place (its name is a folder) fails the
// command after the run's output was renamed into place, and says so.
TEST_F(CliTest, ReportFailingAfterTheOutputSaysTheOutputIsInPlace) {
    std::filesystem::create_directory(dir.path() / "units.csv");
    WriteFile(dir.File("units.csv/kept.txt"), "kept");
    const Outcome r = Run({"--report=units.csv", "export_descr_unit.txt"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(ReadFile(output), ReadFile(UNITBATCH_FIXTURES "/expected_default.txt"));
    EXPECT_EQ(ErrLines(r), (std::vector<std::string>{kNote, "File access denied"}));
    EXPECT_EQ(ReadFile(dir.File("units.csv/kept.txt")), "kept");
    EXPECT_EQ(dir.Names(),
              (std::set<std::string>{"export_descr_unit.txt", "_new_export_descr_unit.txt",
                                     "units.csv", "out.txt", "err.txt"}));
}

}  // namespace
}  // namespace unitbatch
