// Whether the companion syncs its output and its report, seen through the
// file-system seam: the command runs in this process on the real files, and
// every sync of a file or a folder is noted.
#include <gtest/gtest.h>

#include <algorithm>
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

INSTANTIATE_TEST_SUITE_P(Options, CliSyncTest,
                         ::testing::Values(SyncCase{"Default", {}, 2},
                                           SyncCase{"NoSync", {"--no-sync"}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unitbatch
