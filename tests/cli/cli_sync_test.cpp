// Whether the companion syncs its output and its report, seen through the
// file-system seam: the command runs in this process on the real files, and
// every sync of a file or a folder is noted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "faulty_file_system.h"
#include "run_cli.h"
#include "temp_dir.h"

namespace unitbatch {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

struct SyncCase {
    const char* name;
    std::vector<std::string> options;
    long syncs;  // of the output and of the report, each as a file and in its folder
};

void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

class CliSyncTest : public ::testing::TestWithParam<SyncCase> {};

TEST_P(CliSyncTest, SyncsOutputAndReportUnlessTold) {
    TempDir dir;
    const std::string input = dir.File("export_descr_unit.txt");
    WriteFile(input, ReadFile(UNITBATCH_FIXTURES "/export_descr_unit.txt"));
    std::vector<std::string> arguments = GetParam().options;
    arguments.push_back("--report=" + dir.File("units.csv"));
    arguments.push_back(input);

    std::vector<std::string> trace;
    faults::FaultyFileSystem files(faults::FaultPoint::None, 0, 0, &trace);
    std::string outText, errText;
    cli::StandardStream out([&](const char* data, std::size_t size) {
        outText.append(data, size);
        return 0;
    });
    cli::StandardStream err([&](const char* data, std::size_t size) {
        errText.append(data, size);
        return 0;
    });
    const int status = cli::RunCli(arguments, out, err, files);
    err.flush();
    ASSERT_EQ(status, 0) << errText;

    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fs:sync"), GetParam().syncs);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fs:sync folder"), GetParam().syncs);
    // Synced or not, both are in place and whole.
    EXPECT_EQ(ReadFile(dir.File("_new_export_descr_unit.txt")),
              ReadFile(UNITBATCH_FIXTURES "/expected_default.txt"));
    EXPECT_EQ(ReadFile(dir.File("units.csv")).rfind("line,name,", 0), 0u);
}

// The output's folder that fails to sync comes after the rename: the run
// fails, and says first that its new file is in place, whole.
TEST(CliFolderSyncTest, FailureSaysTheNewOutputIsInPlace) {
    TempDir dir;
    const std::string input = dir.File("export_descr_unit.txt");
    WriteFile(input, ReadFile(UNITBATCH_FIXTURES "/export_descr_unit.txt"));
    faults::FaultyFileSystem files(faults::FaultPoint::SyncFolder, EIO);
    std::string outText, errText;
    cli::StandardStream out([&](const char* data, std::size_t size) {
        outText.append(data, size);
        return 0;
    });
    cli::StandardStream err([&](const char* data, std::size_t size) {
        errText.append(data, size);
        return 0;
    });
    const int status = cli::RunCli({input}, out, err, files);
    err.flush();

    EXPECT_EQ(status, 1);
    const std::string output = dir.File("_new_export_descr_unit.txt");
    const std::string inPlace =
        "unitbatch-cli: the run completed and the new " + output + " is in place, but:\n";
    ASSERT_NE(errText.find(inPlace), std::string::npos) << errText;
    // The system's message for the folder is the last line.
    EXPECT_GT(errText.size(), errText.find(inPlace) + inPlace.size() + 1);
    EXPECT_EQ(errText.back(), '\n');
    EXPECT_EQ(ReadFile(output), ReadFile(UNITBATCH_FIXTURES "/expected_default.txt"));
    // The log is whole, up to the last unit.
    EXPECT_NE(outText.find("Файл создан :"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Options, CliSyncTest,
                         ::testing::Values(SyncCase{"Default", {}, 2},
                                           SyncCase{"NoSync", {"--no-sync"}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unitbatch
